/*
 * Runs the follow camera, the chase camera rig and the cinematic camera frame by frame, and
 * compares where they end up with hand-worked positions, angles and fields of view. The
 * follow-camera tests share one small scene: a test writes speed, crash flag, mask or slope
 * offsets straight into the objects, lets frames pass and reads the camera back. That camera does
 * nothing until SetInitialProps has been given a valid bicycle index, so nearly every test starts
 * there. The scripted input and the results flag live outside the scene, which is why they are put
 * back after each test.
 */
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/bicycle/BicycleCinematicCamera.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/camSwitcher.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A bicycle that only stands there (its physics switched off, so a test sets
// its speed and crash flag), its rider, and the gameplay camera with three
// fixed views, all assigned the way the level's controller does it.
class FollowCamera : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Input keeps using this fixture member until TearDown detaches it, so the detaching has to
    // happen before the fixture is destroyed.
    Input::SetProvider(&input);
    GameManager::Instance().showStats = false;
    BuildScope scope;
    cycle = GameObject::Create("bicycle");
    cycle->transform()->SetPosition({0, 0.5f, 0});
    bike = cycle->AddComponent<Bicycle_code>();
    bike->SetEnabled(false);
    rider = GameObject::Create("rider", cycle->transform());
    rider->transform()->SetLocalPosition({0, 1, 0});

    GameObject* g = GameObject::Create("camera");
    g->transform()->SetPosition({0, 2, -6});
    lens = g->AddComponent<Camera>();
    follow = g->AddComponent<BikeCamera>();
    // The two lists run in parallel: the index given to SetInitialProps picks the bicycle from one
    // and its rider from the other.
    follow->myCycles = {cycle};
    follow->bikerMan = {rider};
    // The views are children of the bicycle, so they travel and turn with it. Their pitch of 10
    // and yaw of 45 differ from the chase angles, so a camera that only moved there without
    // turning would be noticed.
    for (Vector3 at : {Vector3(4, 1, 0), Vector3(0, 1, 5), Vector3(0, 8, -4)}) {
      GameObject* v = GameObject::Create("view", cycle->transform());
      v->transform()->SetLocalPosition(at);
      v->transform()->SetLocalRotation(Quaternion::Euler(10, 45, 0));
      follow->cameraSwitchView.push_back(v->transform());
    }
  }
  void TearDown() override {
    GameManager::Instance().showStats = false;
    Input::SetProvider(nullptr);
    EngineTest::TearDown();
  }

  // The second frame lets the release register, so that the next tap counts as a fresh press.
  void TapC() {
    input.PressKey(KeyCode::C);
    Frames(1);
    input.ReleaseKey(KeyCode::C);
    Frames(1);
  }
  Vector3 CameraPos() const { return follow->transform()->position(); }
  // The chase distance is measured from this point, `height` above the bicycle's origin, and not
  // from the bicycle itself.
  Vector3 Pivot() const { return cycle->transform()->position() + Vector3(0, follow->height, 0); }

  ScriptedInput input;
  GameObject* cycle = nullptr;
  GameObject* rider = nullptr;
  Bicycle_code* bike = nullptr;
  Camera* lens = nullptr;
  BikeCamera* follow = nullptr;
};

TEST_F(FollowCamera, IdleUntilABicycleIsAssignedAndWhileTheResultsShow) {
  // At this speed a working camera would widen to 70, so a field of view still at 60 shows that it
  // is idle.
  bike->bikeSpeed = 100;
  Frames(3);
  EXPECT_EQ(CameraPos(), Vector3(0, 2, -6));
  EXPECT_FLOAT_EQ(lens->fieldOfView, 60);

  follow->SetInitialProps(1);  // there is only bicycle 0
  Frames(3);
  EXPECT_FALSE(follow->valueAssigned);
  EXPECT_EQ(CameraPos(), Vector3(0, 2, -6));

  follow->SetInitialProps(0);
  EXPECT_EQ(follow->target.get(), cycle->transform());
  EXPECT_EQ(follow->BikerMan.get(), rider->transform());
  EXPECT_EQ(follow->bikeScript.get(), bike);
  Frames(1);
  // 60 + 100 / 10 = 70, reached in a single frame.
  EXPECT_FLOAT_EQ(lens->fieldOfView, 70);
  Vector3 chasing = CameraPos();
  EXPECT_NE(chasing, Vector3(0, 2, -6));

  GameManager::Instance().showStats = true;
  // Both changes would show on a running camera: the lens would narrow to 60 and the camera would
  // follow the bicycle 10 m sideways.
  bike->bikeSpeed = 0;
  cycle->transform()->SetPosition({10, 0.5f, 0});
  Frames(5);
  EXPECT_EQ(CameraPos(), chasing);
  EXPECT_FLOAT_EQ(lens->fieldOfView, 70);
}

TEST_F(FollowCamera, FieldOfViewWidensWithSpeedUpToNinetyAtThreeHundred) {
  follow->SetInitialProps(0);
  // The expected value is 60 + kmh / 10, held at 90: 299 gives 89.9, while 420 would give 102
  // without the limit.
  struct Case {
    float kmh, fov;
  } cases[] = {{0, 60}, {50, 65}, {120, 72}, {299, 89.9f}, {300, 90}, {420, 90}};
  for (const Case& c : cases) {
    bike->bikeSpeed = c.kmh;
    Frames(1);
    EXPECT_NEAR(lens->fieldOfView, c.fov, 1e-4f) << c.kmh << " km/h";
  }
}

TEST_F(FollowCamera, CCyclesChaseThroughEachFixedViewAndBack) {
  follow->SetInitialProps(0);
  // Three views plus the chase make four modes, so the fourth tap wraps to 0. The fifth leaves the
  // camera on view 1 for the checks below.
  for (int expected : {1, 2, 3, 0, 1}) {
    TapC();
    EXPECT_EQ(follow->Switch, expected);
  }
  // On view 1 the camera glides onto it: there within a second, turned its way.
  Advance(1.5f);
  // Mode 0 is the chase, so view n sits at index n - 1 in the list.
  Transform* view = follow->cameraSwitchView[0].get();
  EXPECT_LT(Vector3::Distance(CameraPos(), view->position()), 0.01f);
  EXPECT_LT(Quaternion::Angle(follow->transform()->rotation(), view->rotation()), 1.0f);

  // Views that went missing leave the camera where it is.
  follow->cameraSwitchView.clear();
  // The mode still points at a view while the list is empty, so the camera has to cope with an
  // index that has no entry.
  Vector3 before = CameraPos();
  Frames(3);
  EXPECT_EQ(CameraPos(), before);
}

TEST_F(FollowCamera, ChaseSitsBehindThePivotUnlessAWallInTheMaskIsCloser) {
  // A wall across the view 2 m behind the bicycle.
  GameObject* wall = GameObject::Create("wall");
  // The box is 1 m deep around z = -2.5, which puts its near face at z = -2.
  wall->transform()->SetPosition({0, 1.5f, -2.5f});
  wall->AddComponent<BoxCollider>()->size = {10, 6, 1};
  GameObject* marker = GameObject::Create("marker");
  // The trigger stands between the bicycle and the wall. If it counted, the camera would stop
  // about 1 m out and fail the lower bound of 1.5.
  marker->transform()->SetPosition({0, 1.5f, -1});
  auto* trigger = marker->AddComponent<BoxCollider>();
  trigger->size = {10, 6, 0.2f};
  trigger->isTrigger = true;
  follow->SetInitialProps(0);

  struct Case {
    int mask;
    // Zero is a marker for "pulled in by the wall", not a distance to expect.
    float distance;
  } cases[] = {{0, 5}, {LayerMask::GetMask("Water"), 5}, {LayerMask::GetMask("Default"), 0}};
  for (const Case& c : cases) {
    follow->lineOfSightMask.value = c.mask;
    Frames(2);
    float d = Vector3::Distance(CameraPos(), Pivot());
    if (c.distance > 0) {
      EXPECT_NEAR(d, c.distance, 1e-3f) << "mask " << c.mask;
    } else {
      // Pulled in to the wall's near face, in front of it; the trigger
      // between does not count.
      EXPECT_GT(d, 1.5f) << "mask " << c.mask;
      // The line to the camera slopes down by 20 degrees, so it meets z = -2 after 2 / cos 20,
      // about 2.13 m.
      EXPECT_LT(d, 2.3f) << "mask " << c.mask;
      EXPECT_GE(CameraPos().z, -2.0f - 1e-3f);
    }
  }
  // The chase looks down by Angle plus the slope's extra pitch.
  EXPECT_NEAR(follow->transform()->eulerAngles().x, 20, 1e-3f);
}

TEST_F(FollowCamera, ChaseYawTakesTheShorterWayRound) {
  follow->SetInitialProps(0);
  // Yaw 350 is the same as -10, so the short way to 10 is 20 degrees through zero and the long way
  // is 340.
  follow->transform()->SetEulerAngles({20, 350, 0});
  cycle->transform()->SetEulerAngles({0, 10, 0});
  float previous = -10;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The signed angle has no jump where 360 turns into 0, so successive frames can be compared
    // directly.
    float yaw = Mathf::DeltaAngle(0, follow->transform()->eulerAngles().y);
    EXPECT_GE(yaw, previous - 1e-3f) << "frame " << i;
    EXPECT_LE(yaw, 10.001f) << "frame " << i;
    previous = yaw;
  }
  // Without this, a camera that never turned would pass the loop.
  EXPECT_GT(previous, 5);
}

TEST_F(FollowCamera, CrashForcesTheChaseViewAndWatchesTheRiderFromWhereItStands) {
  follow->SetInitialProps(0);
  // Two taps select view 2, so the return to 0 below can only come from the crash.
  TapC();
  TapC();
  // Non-zero offsets make it visible that the crash clears them at once instead of easing them
  // out.
  follow->refCamHeight = follow->refCamAngle = follow->refCamDistance = 0.5f;
  Frames(10);
  Vector3 stood = CameraPos();
  bike->crashed = true;
  Frames(1);
  EXPECT_EQ(follow->Switch, 0);
  EXPECT_EQ(follow->refCamHeight, 0);
  EXPECT_EQ(follow->refCamAngle, 0);
  EXPECT_EQ(follow->refCamDistance, 0);
  EXPECT_EQ(CameraPos(), stood);
  Vector3 toRider = (rider->transform()->position() - stood).normalized();
  // A dot product above 0.9999 means the camera points within about 0.8 degrees of the rider.
  EXPECT_GT(Vector3::Dot(follow->transform()->forward(), toRider), 0.9999f);

  // Without a rider it only holds still; C still does nothing but reset.
  follow->BikerMan = nullptr;
  TapC();
  EXPECT_EQ(follow->Switch, 0);
  EXPECT_EQ(CameraPos(), stood);
}

TEST_F(FollowCamera, SlopeOffsetsEaseInByTheClampedShareAndHeightZeroClearsThem) {
  follow->SetInitialProps(0);
  follow->SetSlopeCameraView(2, 1, 10);
  EXPECT_EQ(follow->tempDis, 2);
  EXPECT_EQ(follow->tempHeight, 1);
  EXPECT_EQ(follow->tempAngle, 10);
  Frames(100);
  // Each frame closes a hundredth of the remaining gap, so after 100 frames 0.99^100, about 0.366,
  // is left and 0.634 is covered. The distance is then about 1.27 of 2 and the angle 6.34 of 10.
  float share = 1 - std::pow(0.99f, 100.0f);
  EXPECT_NEAR(follow->refCamHeight, share, 1e-3f);
  EXPECT_NEAR(follow->refCamDistance, 2 * share, 1e-3f);
  EXPECT_NEAR(follow->refCamAngle, 10 * share, 1e-2f);

  // The height of 0 decides: the distance of 3 and the angle of 10 are dropped as well.
  follow->SetSlopeCameraView(3, 0, 10);
  EXPECT_EQ(follow->tempDis, 0);
  EXPECT_EQ(follow->tempHeight, 0);
  EXPECT_EQ(follow->tempAngle, 0);

  // A share past 1 snaps rather than overshooting.
  follow->lerpSmooth = 4;
  // Unclamped, a share of 4 would carry the height from 0.634 to about 4.1.
  follow->tempHeight = 1.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(follow->refCamHeight, 1.5f);
  EXPECT_FLOAT_EQ(follow->refCamDistance, 0);
}

class OtherCameras : public spokes::test::EngineTest {};

TEST_F(OtherCameras, ChaseCameraOpensWithThePedalSettlesTowardsSixtyAndRollsATenth) {
  ControlHub* hub = nullptr;
  Camera *back = nullptr, *around = nullptr;
  GameObject* rig = nullptr;
  {
    BuildScope scope;
    hub = GameObject::Create("gameScenario")->AddComponent<ControlHub>();
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 0, 20));
    rig = GameObject::Create("rig");
    back = GameObject::Create("back", rig->transform())->AddComponent<Camera>();
    around = GameObject::Create("around", rig->transform())->AddComponent<Camera>();
    auto* cams = rig->AddComponent<camSwitcher>();
    cams->controlHub = hub;
    cams->backCamera = back;
    cams->aroundCamera = around;
    cams->cameraTarget = target->transform();
  }
  Frames(1);
  EXPECT_TRUE(back->enabled() && back->gameObject()->activeSelf());
  EXPECT_FALSE(around->enabled() || around->gameObject()->activeSelf());

  // The net gain is 10 a second while pedalling, so one second leads from 60 to 70, and one second
  // without the pedal leads back.
  hub->Vertical = 1;
  Advance(1);
  EXPECT_NEAR(back->fieldOfView, 70, 0.5f) << "20 a second up, 10 back";
  hub->Vertical = 0;
  Advance(1);
  EXPECT_NEAR(back->fieldOfView, 60, 0.5f);

  Transform* t = rig->transform();
  // The target is at the origin, so the rig has settled 3 m behind it and 1 m above, tilted down
  // by 10 degrees.
  EXPECT_NEAR(t->position().z, -3, 1e-3f);
  EXPECT_NEAR(t->position().y, 1, 1e-3f);
  EXPECT_NEAR(t->eulerAngles().x, 10, 1e-2f);
  // A tenth of the target's roll of 20 degrees.
  EXPECT_NEAR(t->eulerAngles().z, 2, 1e-2f);
}

TEST_F(OtherCameras, CinematicCameraWaitsThenSitsAheadOfThePlayerLookingBack) {
  GameObject* cam = nullptr;
  BicycleCinematicCamera* cine = nullptr;
  {
    BuildScope scope;
    GameObject* player = GameObject::Create("bicycle");
    // The test hands the cinematic camera no reference to the bicycle; the camera has to find its
    // player itself.
    player->tag = "Player";
    player->transform()->SetPosition({5, 0, 0});
    cam = GameObject::Create("cinematic");
    cam->AddComponent<Camera>();
    cine = cam->AddComponent<BicycleCinematicCamera>();
  }
  // Setup is delayed: nothing exists after 0.3 s, and both pivot and player are there by 0.5 s.
  Advance(0.3f);
  EXPECT_EQ(cam->transform()->Find("Pivot"), nullptr);
  EXPECT_FALSE(cine->player);
  Advance(0.2f);
  ASSERT_NE(cam->transform()->Find("Pivot"), nullptr);
  EXPECT_EQ(cine->pivot.get(), cam->transform()->Find("Pivot")->gameObject());
  ASSERT_TRUE(cine->player);

  cine->Activate(false);
  EXPECT_FALSE(cam->GetComponent<Camera>()->enabled());
  // Deactivating also stops the movement, so the camera is still at the origin a second later.
  Advance(1);
  EXPECT_EQ(cam->transform()->position(), Vector3::zero());

  cine->Activate(true);
  EXPECT_TRUE(cam->GetComponent<Camera>()->enabled());
  Advance(15);
  // The player stands at (5, 0, 0) facing along z, so the camera belongs 8 m ahead of it and 1.2 m
  // up, facing the opposite way.
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), Vector3(5, 1.2f, 8)), 0.1f);
  EXPECT_GT(Vector3::Dot(cam->transform()->forward(), Vector3::back()), 0.999f);
}

}  // namespace
