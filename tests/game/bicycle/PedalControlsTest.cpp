/*
 * Checks how PedalControls turns the crank and how its stunts push the bicycle. The crank tests
 * set speed and pedal input by hand and watch the momentum in energy and the angle turned. The
 * stunts are routines that spread their pushes over time, so those tests start one by call or by
 * key, let frames pass and look at the two flags, the velocity or the final pose. A flip sets both
 * stuntIsOn and inStunt, a hold only stuntIsOn, and a bunny hop neither. A frame runs on each new
 * rig before a stunt is started.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "tests/game/bicycle/BikeRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The crank alone: a bicycle whose speed the test sets (it has no wheels, so
// its own step ends at once and leaves the figure alone).
class Crank : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildScope scope;
    hub = GameObject::Create("gameScenario")->AddComponent<ControlHub>();
    bike = GameObject::Create("bike")->AddComponent<Bicycle_code>();
    GameObject* crank = GameObject::Create("bicycle_pedals");
    pedals = crank->AddComponent<PedalControls>();
    pedals->controlHub = hub;
    pedals->linkToBike = bike;
    pedals->pedalLeft = GameObject::Create("left", crank->transform());
  }
  void Step() { Frames(1, 0.02f); }
  // Degrees the crank turned about its own x axis since `before`.
  float TurnedSince(const Quaternion& before) const {
    float angle;
    Vector3 axis;
    (Quaternion::Inverse(before) * pedals->transform()->localRotation()).ToAngleAxis(angle, axis);
    // The angle comes back between 0 and 360, so 350 is really 10 the other way. The axis may also
    // point along negative x, which turns the sign round once more.
    if (angle > 180) angle -= 360;
    return axis.x < 0 ? -angle : angle;
  }

  ControlHub* hub = nullptr;
  Bicycle_code* bike = nullptr;
  PedalControls* pedals = nullptr;
};

TEST_F(Crank, PedallingWindsUpMomentumThatRunsDownWhenCoasting) {
  bike->bikeSpeed = 8;
  hub->Vertical = 0.8f;
  // Each pedalled step adds 0.01, so 100 steps make 1.
  for (int i = 0; i < 100; ++i)
    Step();
  EXPECT_NEAR(pedals->energy, 1.0f, 0.001f);
  // The pedal turns back by what the crank turns, so it stays level.
  EXPECT_NEAR(pedals->pedalLeft->transform()->eulerAngles().x, 0, 0.01f);

  hub->Vertical = 0;
  // Coasting takes 0.1 a step, ten times faster than pedalling builds it up. After five steps half
  // is left, and the ten that follow would go below zero if it did not stop there.
  for (int i = 0; i < 5; ++i)
    Step();
  EXPECT_NEAR(pedals->energy, 0.5f, 0.001f);
  for (int i = 0; i < 10; ++i)
    Step();
  EXPECT_EQ(pedals->energy, 0);
  Quaternion still = pedals->transform()->localRotation();
  Step();
  EXPECT_NEAR(TurnedSince(still), 0, 1e-3f) << "no momentum and no reverse: the crank stands";

  bike->isReverseOn = true;
  // With no momentum left, reverse alone turns the crank: a quarter of the speed, backwards, so 2
  // degrees in this step at a speed of 8.
  Step();
  EXPECT_NEAR(TurnedSince(still), 8 * -0.25f, 0.01f) << "reversing winds it back";
}

TEST_F(Crank, MomentumCapsAtTen) {
  hub->Vertical = 0.5f;
  // 1100 steps of 0.01 would make 11, a whole unit past the cap. The tolerance leaves room for one
  // step to either side of 10.
  for (int i = 0; i < 1100; ++i)
    Step();
  EXPECT_NEAR(pedals->energy, 10, 0.011f);
}

class Stunts : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
  }
  void TearDown() override {
    // The time scale is shared by all tests, so a test that slowed it down must not pass that on.
    Time::timeScale = 1;
    Input::SetProvider(nullptr);
    EngineTest::TearDown();
  }
  // Real seconds until `flag` drops, in 1/60 s frames.
  float SecondsWhile(const bool& flag) {
    // The flag is taken by reference, so the loop sees the routine drop it. The limit of 600
    // frames, 10 s, ends the wait if it never does.
    int frames = 0;
    while (flag && frames < 60 * 10) {
      Frames(1);
      ++frames;
    }
    return frames / 60.0f;
  }
  ScriptedInput input;
};

TEST_F(Stunts, BackFlipKeepsItsPaceInSlowMotionTheTurnStretches) {
  float flip[2], turn[2];
  // The first run is at normal speed, the second at 0.4 of it.
  for (int run = 0; run < 2; ++run) {
    RestartEngine();
    BikeRig rig({.ground = false});
    Frames(1);
    Time::timeScale = run == 0 ? 1.0f : 0.4f;
    rig.pedals->BackFlip();
    EXPECT_TRUE(rig.pedals->stuntIsOn && rig.pedals->inStunt);
    EXPECT_EQ(rig.pedals->stuntForce, -2500);
    EXPECT_EQ(rig.bike->CoM->localPosition().y, 0);
    flip[run] = SecondsWhile(rig.pedals->inStunt);
    EXPECT_FALSE(rig.pedals->stuntIsOn);

    rig.pedals->StartRoutine(rig.pedals->StuntTurnLeft180());
    turn[run] = SecondsWhile(rig.pedals->inStunt);
    Time::timeScale = 1;
  }
  // 37 pushes 0.05 s apart, then a second: real time either way.
  EXPECT_NEAR(flip[0], 37 * 0.05f + 1, 0.1f);
  EXPECT_NEAR(flip[1], flip[0], 0.05f);
  // At a time scale of 0.4 a wait in game time lasts 2.5 times as long; 1.8 leaves room for any
  // part of the turn that does not stretch.
  EXPECT_GT(turn[1], turn[0] * 1.8f) << "game-time waits stretch with slow motion";
}

TEST_F(Stunts, AHoldDuringAFlipLeavesTheFlagToTheFlip) {
  BikeRig rig({.ground = false});
  Frames(1);
  rig.pedals->StartRoutine(rig.pedals->StuntHoldForOneSecond());
  EXPECT_TRUE(rig.pedals->stuntIsOn);
  EXPECT_FALSE(rig.pedals->inStunt);
  Advance(0.6f);
  EXPECT_FALSE(rig.pedals->stuntIsOn) << "a hold alone ends after half a second";

  rig.pedals->BackFlip();
  Advance(0.2f);
  // The hold begins 0.2 s into the flip and is over by 0.7 s. The check at 0.8 s falls after that
  // but well before the flip's end at about 2.85 s, so a hold that cleared the flag would be
  // caught.
  rig.pedals->StartRoutine(rig.pedals->StuntHoldForOneSecond());
  Advance(0.6f);
  EXPECT_TRUE(rig.pedals->stuntIsOn) << "still the flip's";
}

TEST_F(Stunts, KeysStartThemAndAMissingRiderStopsThem) {
  {
    BikeRig rig({.ground = false});
    Frames(1);
    // A frame of a physics step's length holds a step, which takes the key.
    input.PressKey(KeyCode::N);
    Frames(1, 0.02f);
    input.ReleaseKey(KeyCode::N);
    EXPECT_TRUE(rig.pedals->inStunt);
    // Longer than the 2.85 s of the flip, so inStunt is down again before the next key is tried.
    Advance(3);
    input.PressKey(KeyCode::Slash);
    Frames(1, 0.02f);
    input.ReleaseKey(KeyCode::Slash);
    EXPECT_TRUE(rig.pedals->stuntIsOn && !rig.pedals->inStunt);
  }
  RestartEngine();
  BikeRig riderless({.ground = false, .rider = false});
  Frames(1);
  riderless.pedals->BackFlip();
  EXPECT_FALSE(riderless.pedals->stuntIsOn);
  // Gravity is off for this rig, so a change of velocity could only come from the stunt's push.
  Vector3 before = riderless.body->velocity();
  riderless.pedals->StartRoutine(riderless.pedals->StuntBunnyHope());
  Frames(3, 0.02f);
  EXPECT_EQ(riderless.body->velocity(), before) << "no push without the rider's hop";
}

// Each stunt started by its key in the air, at the frame rates players have:
// the pushes are paced by physics steps, so once the stunt is over the
// bicycle has turned and moved alike whatever the frame rate.
TEST_F(Stunts, EveryStuntKeyGivesTheSameRideAtAnyFrameRate) {
  struct Case {
    KeyCode key;
    const char* name;
  };
  const Case cases[] = {{KeyCode::N, "back flip"},
                        {KeyCode::Space, "bunny hop"},
                        {KeyCode::M, "turn"},
                        {KeyCode::B, "hop right"}};
  // From 1/60 on, a frame is shorter than the 0.02 s physics step, so the frame with the tap may
  // hold no step. The tap then has to last until the next step comes.
  const float steps[] = {1 / 30.0f, 1 / 60.0f, 1 / 120.0f, 1 / 144.0f};
  for (const Case& c : cases) {
    float turned[4], moved[4];
    for (int i = 0; i < 4; ++i) {
      RestartEngine();
      Input::SetProvider(&input);
      BikeRig rig({.ground = false});
      Frames(2, steps[i]);
      Quaternion before = rig.root->transform()->rotation();
      Vector3 at = rig.root->transform()->position();
      // Pressed and released within one frame: a tap.
      input.PressKey(c.key);
      input.ReleaseKey(c.key);
      // Longer than the slowest of these needs to finish, the flip with its 2.85 s included, so
      // finished rides are compared.
      Advance(3.5f, steps[i]);
      float angle;
      Vector3 axis;
      (Quaternion::Inverse(before) * rig.root->transform()->rotation()).ToAngleAxis(angle, axis);
      // The angle between the first and the last pose, not the sum of all turning on the way.
      turned[i] = angle;
      moved[i] = (rig.root->transform()->position() - at).magnitude();
    }
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(c.name) + " at 1/" + std::to_string(std::lround(1 / steps[i])));
      // The run at 1/60 is the measure for the others. If the stunt did nothing, four zeros would
      // agree perfectly, so it must first have moved at all.
      EXPECT_GT(turned[1] + moved[1], 0.1f) << "the stunt did nothing";
      // The fixed half degree is for stunts that hardly turn, where five percent of the angle
      // would be next to nothing.
      EXPECT_NEAR(turned[i], turned[1], 0.05f * turned[1] + 0.5f);
      EXPECT_NEAR(moved[i], moved[1], 0.05f * moved[1] + 0.01f);
    }
  }
}

TEST_F(Stunts, BunnyHopPushesUpThenNoseUpWithoutTakingTheFlags) {
  BikeRig rig({.ground = false});
  Frames(1);
  rig.pedals->StartRoutine(rig.pedals->StuntBunnyHope());
  EXPECT_FALSE(rig.pedals->stuntIsOn || rig.pedals->inStunt);
  Frames(1, 0.02f);
  // A force of 40000 for one step of 0.02 s on a mass of 250 gives 3.2 m/s upwards; with gravity
  // off nothing takes away from it.
  EXPECT_NEAR(rig.body->velocity().y, 40000 * 0.02f / 250, 0.05f);
}

}  // namespace
