/*
 * Runs Player_mine on a flat field with a real CharacterController and checks steering, speed and
 * jumping frame by frame. The fixture builds ground, camera and rider, lets one frame pass, and
 * only then sets the rider running. Tests choose a control scheme, feed it through scripted input
 * or direct calls, and read the angles of body, cycle and camera. Limits are checked against the
 * largest value seen over many frames, and release against the values after two seconds of
 * settling.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/extreme/Player_mine.h"
#include "game/extreme/VirtualCamera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Brings an Euler angle into the range around zero, so that 340 reads as -20 and left and right
// can be compared by sign.
float Signed(float degrees) {
  return Mathf::DeltaAngle(0, degrees);
}

// A rider on a wide flat field, running from the start.
class PlayerMineTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
    BuildScope scope;
    GameObject* ground = GameObject::Create("ground");
    // The box is 1 high and centred at -0.5, which puts its top at height 0. Along z it reaches
    // from -100 to 1100, far more than the rider covers in any of these tests.
    ground->transform()->SetPosition(Vector3(0, -0.5f, 500));
    ground->AddComponent<BoxCollider>()->size = Vector3(400, 1, 1200);
    GameObject* cam = GameObject::Create("camera");
    camera = cam->AddComponent<VirtualCamera>();
    GameObject* body = GameObject::Create("Player");
    body->transform()->SetPosition(Vector3(0, 0.02f, 0));
    auto* cc = body->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.4f;
    // Half the height of 1.8, so the capsule's bottom is at the body's origin and the position's y
    // is the height of the feet.
    cc->center = Vector3(0, 0.9f, 0);
    rider = body->AddComponent<Player_mine>();
    rider->speed = 16;
    rider->cycle = GameObject::Create("cycle", body->transform())->transform();
    rider->mainCameraSettings = camera;
    Frames(1);
    rider->isStartRuning = true;
  }
  void TearDown() override {
    Input::SetProvider(nullptr);
    EngineTest::TearDown();
  }
  float CycleYaw() const { return Signed(rider->cycle->localEulerAngles().y); }
  float CycleRoll() const { return Signed(rider->cycle->localEulerAngles().z); }
  float BodyYaw() const { return Signed(rider->transform()->eulerAngles().y); }

  ScriptedInput input;
  Player_mine* rider = nullptr;
  VirtualCamera* camera = nullptr;
};

TEST_F(PlayerMineTest, SteeringStaysWithinItsLimitsAndStraightensOnRelease) {
  struct Case {
    controllerType controls;
    float cycleLimit, bodyLimit;
  } cases[] = {{controllerType::Arrows, 25, 20}, {controllerType::KeyBoard, 20, 50}};
  // Both schemes use the same rider one after the other, so the second starts from wherever the
  // first left it. The straightening checks at the end of the loop make that a fair start, and
  // startX is taken anew for each.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.controls));
    rider->Controls = c.controls;
    float startX = rider->transform()->position().x;
    if (c.controls == controllerType::Arrows)
      rider->isRight(true);
    else
      input.PressKey(KeyCode::RightArrow);
    float maxYaw = 0, maxBody = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      // The peak is kept because the limit has to hold in every frame, not just the last. The peak
      // must also come within 3 degrees of the limit, or a rider who barely turns would pass.
      maxYaw = std::max(maxYaw, CycleYaw());
      maxBody = std::max(maxBody, BodyYaw());
    }
    EXPECT_GT(maxYaw, c.cycleLimit - 3);
    EXPECT_LE(maxYaw, c.cycleLimit);
    EXPECT_LE(maxBody, c.bodyLimit + 1);
    EXPECT_NEAR(CycleRoll(), -15, 1.5f);  // leaning into the right turn
    // The camera rolls while the cycle turns, never past 15 degrees.
    EXPECT_LT(camera->dutch, -8);
    EXPECT_GE(camera->dutch, -15);
    EXPECT_GT(rider->transform()->position().x, startX + 5);  // drifted right
    EXPECT_EQ(rider->driftInput(), 10);

    // Both kinds of input are released whichever was used, so nothing held carries over into the
    // next case.
    rider->isRight(false);
    input.ReleaseKey(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(rider->driftInput(), 0);
    Frames(120);
    EXPECT_NEAR(CycleYaw(), 0, 0.5f);
    EXPECT_NEAR(CycleRoll(), 0, 0.5f);
    EXPECT_NEAR(BodyYaw(), 0, 0.5f);
    EXPECT_NEAR(camera->dutch, 0, 0.5f);
  }
}

TEST_F(PlayerMineTest, ARestingFingerKeepsTheAnglesAndLiftingItStraightens) {
  rider->Controls = controllerType::Touch;
  input.PointerDown(0, Vector2(900, 500));
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // The finger moves 4 pixels a frame, from 900 to 940. Touch steering follows this movement,
    // not the place on the screen, which is why the angle holds when the finger stops.
    input.PointerMove(0, Vector2(900.0f + 4 * i, 500));
    Frames(1);
  }
  float yaw = CycleYaw();
  ASSERT_GT(yaw, 1);
  Frames(30);  // the finger rests
  EXPECT_FLOAT_EQ(CycleYaw(), yaw);
  input.PointerUp(0);
  Frames(120);
  EXPECT_NEAR(CycleYaw(), 0, 0.5f);
}

TEST_F(PlayerMineTest, SpeedRisesTwoPerSecondUpToTenAboveNormal) {
  // From 16, three seconds at 2 per second give 22. Five more would give 32, but the cap is 16 +
  // 10 = 26.
  Advance(3);
  EXPECT_NEAR(rider->speed, 22, 0.1f);
  Advance(5);
  EXPECT_FLOAT_EQ(rider->speed, 26);
  // Stopped, the rider stays put and slows.
  rider->isStartRuning = false;
  Vector3 at = rider->transform()->position();
  Advance(1);
  EXPECT_EQ(rider->transform()->position(), at);
  // Slowing is much quicker than speeding up: the 10 gained over five seconds are lost again
  // within one.
  EXPECT_NEAR(rider->speed, 16, 0.3f);
}

TEST_F(PlayerMineTest, AJumpLeavesAtTheNextGroundedFrameAtRidingSpeed) {
  Advance(0.5f);
  ASSERT_TRUE(rider->grounded());
  GameObject* ramp = GameObject::Create("ramp");
  ramp->tag = "Jump";
  auto* box = ramp->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vector3(10, 3, 2);
  // The trigger is 2 deep and centred 2 ahead, so its near face is 1 ahead of the rider's centre.
  // At about 17 units a second he covers 0.28 a frame and reaches it well within the 30 frames
  // allowed below.
  ramp->transform()->SetPosition(rider->transform()->position() + Vector3(0, 1.5f, 2));
  ASSERT_TRUE([&] {
    for (int i = 0; i < 30 && !rider->isjump; ++i)
      Frames(1);
    return rider->isjump;
  }());
  // The jump flag is set before the rider leaves the ground, so the climb can only be measured
  // after waiting for the take-off.
  for (int i = 0; i < 5 && rider->grounded(); ++i)
    Frames(1);
  float y0 = rider->transform()->position().y;
  Frames(1);
  // One frame's rise times 60 frames a second gives the climb speed. With force 5 and speed 17 the
  // expected value is 5 * 17 / 5 = 17, which is why it is compared with the riding speed itself.
  float climb = (rider->transform()->position().y - y0) * 60;
  // Jump force 5, scaled by speed / 5, less a frame of gravity.
  EXPECT_NEAR(climb, rider->speed, rider->speed * 0.1f);
  // Down again under gravity scaled the same way, the jump long forgotten.
  Advance(1.5f);
  for (int i = 0; i < 120 && !rider->grounded(); ++i)
    Frames(1);
  EXPECT_TRUE(rider->grounded());
  EXPECT_FALSE(rider->isjump);
}

}  // namespace
