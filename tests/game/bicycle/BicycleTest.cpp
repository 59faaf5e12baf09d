/*
 * Drives Bicycle_code through whole physics steps and checks what it does to the wheels, the body,
 * the centre of mass marker and the sounds. A test builds a BikeRig, runs one step so that the
 * bicycle's start is done, writes the rider's wishes into the ControlHub, sets the body's speed
 * and steps again. Most rigs hang in the air, where a set speed stays as it is; those that need
 * tyre contact stand on the ground and get time to settle. The game manager and the saved record
 * outlive a rig, so tests that change them put them back.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/state/GameEnums.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/game/bicycle/BikeRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Bicycle : public spokes::test::EngineTest {
 protected:
  // One frame of a fixed step's length: exactly one physics step.
  void Step() { Frames(1, 0.02f); }
  // In the air at a set speed: the bicycle reads the velocity before the step.
  void StepAt(BikeRig& rig, float kmh) {
    // Dividing by 3.6 turns km/h into metres a second, so 36 km/h is 10 m/s. The velocity is
    // overwritten before each step, so pushes from earlier steps don't add up and spoil the speed
    // a case asks for.
    rig.body->SetVelocity(rig.root->transform()->forward() * (kmh / 3.6f));
    Step();
  }
};

TEST(BicycleSpeed, RoundsToTenthsWithTiesToEven) {
  // RoundSpeed takes metres a second and gives km/h. The first two rows are the ties: 12.25 is
  // 122.5 tenths and goes down to the even 122, 12.35 is 123.5 tenths and goes up to the even 124.
  struct Case {
    float kmh, shown;
  } cases[] = {{12.25f, 12.2f}, {12.35f, 12.4f}, {0, 0}, {0.04f, 0}, {0.06f, 0.1f}, {45.0f, 45.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Bicycle_code::RoundSpeed(c.kmh / 3.6f), c.shown) << c.kmh;
  EXPECT_FLOAT_EQ(Bicycle_code::RoundSpeed(-10 / 3.6f), 10) << "a speed, not a velocity";
}

TEST_F(Bicycle, StartScalesThePowersByMode) {
  // The mode lives in a shared instance, so it is reset before the test and again after it, or
  // later tests would start in career mode.
  GameManager::ResetForTests();
  // The mode has to be set before the rig's first step, because the powers are scaled once, at
  // start. Offroad gives 20 * 12 = 240 for the legs, career 20 * 23 = 460.
  GameManager::Instance().currentGameMode = GameMode::Offroad;
  BikeRig offroad;
  Step();
  EXPECT_FLOAT_EQ(offroad.bike->LegsPower, 20 * 12);
  EXPECT_FLOAT_EQ(offroad.bike->frontBrakePower, 50 * 30);
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  BikeRig career;
  Step();
  EXPECT_FLOAT_EQ(career.bike->LegsPower, 20 * 23);
  EXPECT_FLOAT_EQ(career.bike->baseDistance(), 1.05f);
  EXPECT_EQ(career.bike->resetPos, Vector3(0, 0.425f, 0)) << "where it stood at start";
  GameManager::ResetForTests();
}

TEST_F(Bicycle, SteeringLimitFollowsSpeedOpensAtWalkingPaceAndTheInputIsNotClamped) {
  BikeRig rig({.ground = false});
  Step();
  const float walk = rig.bike->walkingLock;
  const float curve9 = rig.bike->wheelbarRestrictCurve.Evaluate(9);
  // The limit has three ranges. Up to 6 km/h it is walkingLock, from 9 km/h it is the curve, and
  // between them the two are blended: 7.5 is half way, so the limit is the mean of both. At 100
  // km/h and beyond one degree is left. The angle is input times limit, so an input of 1.1 goes a
  // tenth past the lock.
  struct Case {
    float kmh, input, angle;
  } cases[] = {{0, 1, walk},
               {0, 1.1f, 1.1f * walk},
               {0, -1.1f, -1.1f * walk},
               {6, 1, walk},
               {7.5f, 1, 0.5f * (walk + rig.bike->wheelbarRestrictCurve.Evaluate(7.5f))},
               {9, 1, curve9},
               {100, 1, 1},
               {140, 1, 1},
               {50, 0, 0}};
  for (const Case& c : cases) {
    rig.hub->Horizontal = c.input;
    StepAt(rig, c.kmh);
    EXPECT_NEAR(rig.front->steerAngle, c.angle, 0.01f) << c.kmh << " km/h, input " << c.input;
  }
  // This comes last because the rig is shared by the cases above. Full input at a standstill would
  // otherwise give the whole walkingLock, so a zero here can only come from the crash.
  rig.bike->crashed = true;
  rig.hub->Horizontal = 1;
  StepAt(rig, 0);
  EXPECT_EQ(rig.front->steerAngle, 0) << "no steering once crashed";
}

TEST_F(Bicycle, PedalBelowNineTenthsDrivesAboveItIsTheManual) {
  BikeRig rig({.ground = false});
  Step();
  // 1 / 1.2 is about 0.83, under the 0.9 where the manual begins. The torque follows the input:
  // 460 * 0.83 is about 383.
  rig.hub->Vertical = 1 / 1.2f;  // the pedal button alone
  StepAt(rig, 10);
  EXPECT_FLOAT_EQ(rig.rear->motorTorque, 460 / 1.2f);
  EXPECT_FLOAT_EQ(rig.rear->suspensionSpring.spring, 35000);
  EXPECT_TRUE(rig.pedaling->isPlaying());

  // 2 / 1.2 is about 1.67, well over 0.9. In the manual the torque is a fixed 460 * 1.2 = 552 and
  // no longer follows the input, which would give about 767. The rear spring stiffens and the
  // angular drag rises with it.
  rig.hub->Vertical = (1 + 1) / 1.2f;  // button and key together
  StepAt(rig, 10);
  EXPECT_FLOAT_EQ(rig.rear->motorTorque, 460 * 1.2f);
  EXPECT_FLOAT_EQ(rig.rear->suspensionSpring.spring, 200000);
  EXPECT_FLOAT_EQ(rig.body->angularDrag, 20);
  EXPECT_LT(rig.bike->CoM->localPosition().z, -0.5f) << "weight thrown back for the wheelie";

  // The same rig goes on from the manual, so this also shows that the stiff rear spring is put
  // back once the pedal is let go.
  rig.hub->Vertical = 0;
  StepAt(rig, 15);
  EXPECT_FLOAT_EQ(rig.rear->suspensionSpring.spring, 35000);
  EXPECT_FALSE(rig.pedaling->isPlaying());
  EXPECT_TRUE(rig.freewheel->isPlaying()) << "coasting above 10 km/h";
}

TEST_F(Bicycle, FrontBrakeInTheAirReleasesEveryTorque) {
  BikeRig rig({.ground = false});
  Step();
  // Pedalling first gives the rear wheel a torque; without it the zeros below could be mere
  // starting values.
  rig.hub->Vertical = 0.8f;
  StepAt(rig, 20);
  ASSERT_GT(rig.rear->motorTorque, 0);
  rig.hub->Vertical = -1;
  StepAt(rig, 20);
  EXPECT_TRUE(rig.bike->isFrontWheelInAir());
  // With the front wheel off the ground even the brake torque is dropped, where the same input on
  // the ground gives 1500 on the front wheel.
  for (WheelCollider* w : {rig.front, rig.rear}) {
    EXPECT_EQ(w->motorTorque, 0);
    EXPECT_EQ(w->brakeTorque, 0);
  }
  EXPECT_FLOAT_EQ(rig.bike->CoM->localPosition().y, -0.6f);
}

TEST_F(Bicycle, HardFrontBrakeRaisesTheMarkerUntilItIsHeld) {
  BikeRig rig;
  // A second on the ground lets the wheels settle into contact. A front wheel still in the air
  // would take the other branch, which releases the brake.
  Advance(1, 0.02f);
  rig.hub->Vertical = -1;
  StepAt(rig, 30);
  ASSERT_FALSE(rig.bike->isFrontWheelInAir());
  EXPECT_FLOAT_EQ(rig.front->brakeTorque, 1500);
  EXPECT_EQ(rig.rear->motorTorque, 0);
  Vector3 last = rig.bike->CoM->localPosition();
  // The marker climbs by brake torque over 200000 in each step, 1500 / 200000 = 0.0075, and moves
  // forward by 0.0025.
  for (int i = 0; i < 10; ++i) {
    StepAt(rig, 30);
    Vector3 m = rig.bike->CoM->localPosition();
    EXPECT_NEAR(m.y - last.y, 1500 / 200000.0f, 1e-4f) << "step " << i;
    EXPECT_NEAR(m.z - last.z, 0.0025f, 1e-5f) << "step " << i;
    last = m;
  }
  // With the steps above that makes 56 braked steps, enough for a rise of 0.42 if nothing stopped
  // it. The height must stay at -0.2 instead.
  for (int i = 0; i < 45; ++i)
    StepAt(rig, 30);
  EXPECT_FLOAT_EQ(rig.bike->CoM->localPosition().y, -0.2f);
  EXPECT_FLOAT_EQ(rig.body->centerOfMass().y, -0.2f) << "and applied";
}

TEST_F(Bicycle, AMissingPartEndsThePhysicsStepThere) {
  // The step gives up at the missing part, so what it had already written tells how far it came.
  // Without the pedalling sound the speed is worked out but the bars are not turned; without a
  // fork leg neither happens.
  struct Case {
    const char* part;
    std::function<void(BikeRig&)> remove;
    bool speedShown;  // the speed was worked out
    bool steered;     // the steering was set
  } cases[] = {
      {"fork leg", [](BikeRig& r) { r.bike->suspensionFront_down = nullptr; }, false, false},
      {"swing arm",
       [](BikeRig& r) {
         r.bike->rearPendulumn->gameObject()->SetActive(false),
             DestroyImmediate(r.bike->rearPendulumn->gameObject());
       },
       false, false},
      {"pedalling sound", [](BikeRig& r) { DestroyImmediate(r.pedaling); }, true, false},
      {"stunt link", [](BikeRig& r) { DestroyImmediate(r.pedals); }, false, false},
      {"nothing", [](BikeRig&) {}, true, true},
  };
  for (const Case& c : cases) {
    RestartEngine();
    BikeRig rig({.ground = false});
    // The start runs with every part in place, so it is the later step alone that meets the gap.
    // This step is also made at rest with no steering, so a speed of 36 or a turned wheel must
    // come from the step after the removal.
    Step();
    c.remove(rig);
    rig.hub->Vertical = 0.5f;
    rig.hub->Horizontal = 1;
    StepAt(rig, 36);
    EXPECT_EQ(rig.bike->bikeSpeed == 36, c.speedShown) << c.part;
    EXPECT_EQ(rig.front->steerAngle != 0, c.steered) << c.part;
  }
}

TEST_F(Bicycle, SoundOffInTheSavedRecordDisablesTheSourcesAtStart) {
  // The setting is read at start, so it must be off before the first step. It can be switched on
  // again right after: the sources stay disabled for this rig, and other tests don't run without
  // sound.
  SaveData::Instance().isSound = false;
  BikeRig rig({.ground = false});
  Step();
  SaveData::Instance().isSound = true;
  for (AudioSource* s : {rig.pedaling, rig.freewheel, rig.crash})
    EXPECT_FALSE(s->enabled());
  rig.hub->Vertical = 0.5f;
  StepAt(rig, 10);  // the pedalling logic still runs, silently
  EXPECT_FLOAT_EQ(rig.rear->motorTorque, 230);
  EXPECT_FALSE(rig.pedaling->isPlaying());
}

TEST_F(Bicycle, CycleSoundsPlaysAndStopsBothLoops) {
  BikeRig rig({.ground = false});
  Step();
  // No step runs between the call and the checks, so the bicycle's own sound logic can't start or
  // stop a loop in the meantime.
  rig.bike->CycleSounds(true);
  EXPECT_TRUE(rig.pedaling->isPlaying() && rig.freewheel->isPlaying());
  rig.bike->CycleSounds(false);
  EXPECT_FALSE(rig.pedaling->isPlaying() || rig.freewheel->isPlaying());
}

}  // namespace

namespace {

class BicycleRestart : public spokes::test::EngineTest {};

TEST_F(BicycleRestart, ASecondRestartHoldsForAFreshHalfSecond) {
  BikeRig rig;
  Frames(1);
  // Compared as a whole, so height and rotation must stay free while the bicycle is held.
  const auto frozen = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  rig.hub->restartBike = true;
  Frames(1, 0.02f);
  EXPECT_EQ(rig.body->constraints(), frozen);
  // The second request comes 0.3 s after the first. Had it not begun a new half second, the hold
  // would end at 0.5 s and the check at 0.6 s would find the body free. At 0.9 s the second hold
  // is over as well.
  Advance(0.3f, 0.02f);
  rig.hub->restartBike = true;
  Frames(1, 0.02f);
  Advance(0.3f, 0.02f);  // 0.6 s after the first
  EXPECT_EQ(rig.body->constraints(), frozen);
  Advance(0.3f, 0.02f);
  EXPECT_EQ(rig.body->constraints(), RigidbodyConstraints::None);
}

}  // namespace

namespace {

// Degrees the bicycle pitched nose up over `seconds` of physics steps.
float NoseUpOver(BikeRig& rig, float seconds, const std::function<void()>& step) {
  Vector3 before = rig.root->transform()->forward();
  // 0.5 s makes 25 steps. The quotient is rounded because a float result just under 25 would be
  // cut to 24.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i)
    step();
  Vector3 after = rig.root->transform()->forward();
  // The height of a unit forward vector is the sine of the pitch, so going from 0 to 0.5 is 30
  // degrees nose up. Rounding can push the value just past 1, where asin gives no number, hence
  // the clamp. Past the vertical the angle falls again, so this suits turns that stay under 90
  // degrees.
  return std::asin(std::clamp(after.y, -1.0f, 1.0f)) * 57.2958f -
         std::asin(std::clamp(before.y, -1.0f, 1.0f)) * 57.2958f;
}

}  // namespace

TEST_F(Bicycle, WeightShiftPitchesItOnlyWithBothWheelsInTheAir) {
  // The bounds are in degrees a second, nose up positive; the half second measured is doubled to
  // match. A shift of -1 lifts the nose, and the same shift on the ground may do no more than 10
  // either way.
  struct Case {
    float shift;
    bool ground;
    float lo, hi;
  } cases[] = {{-1, false, 30, 60}, {1, false, -60, -30}, {0, false, -1, 1}, {-1, true, -10, 10}};
  for (const Case& c : cases) {
    RestartEngine();
    BikeRig rig({.ground = c.ground});
    // 0.6 s without a shift, so the grounded rig has settled before its pitch is first taken.
    Frames(30, 0.02f);
    rig.hub->VerticalMassShift = c.shift;
    float pitched = NoseUpOver(rig, 0.5f, [&] { Step(); }) * 2;
    EXPECT_GE(pitched, c.lo) << "shift " << c.shift
                             << (c.ground ? " on the ground" : " in the air");
    EXPECT_LE(pitched, c.hi) << "shift " << c.shift
                             << (c.ground ? " on the ground" : " in the air");
  }
}

TEST_F(Bicycle, LegsPowerHoldsThePushToPowerOverSpeedAndTheSprintRunsDown) {
  // Rear motor torque after one step at `kmh` with the pedal at 0.85.
  auto torque = [&](BikeRig& rig, float kmh) {
    // 0.85 stays under the 0.9 of the manual, where the torque would no longer follow the pedal.
    rig.hub->Vertical = 0.85f;
    StepAt(rig, kmh);
    return rig.rear->motorTorque;
  };
  const float flatOut = 20 * 23 * 0.85f;    // LegsPower after start, at 0.85
  const float scale = 250.0f / 85 * 0.35f;  // body mass over the rider's, times the wheel radius
  // Worked through for 400 W: scale is about 1.03, so at 36 km/h, 10 m/s, the torque is 400 * 1.03
  // * 0.85 / 10, about 35. At 2 km/h the speed is 0.56 m/s but the divisor stops at 1, which gives
  // about 350. 4000 W at 5 km/h would come to about 2500 and is held at flatOut, 391.
  struct Case {
    float held, kmh, want;
  } cases[] = {
      {0, 5, flatOut},                       // no power set: the push is constant
      {0, 40, flatOut},                      //
      {400, 36, 400 * scale * 0.85f / 10},   // power over speed
      {400, 2, 400 * scale * 0.85f / 1.0f},  // a crawl up a steep climb: the low gear's floor
      {4000, 5, flatOut},                    // never more than the legs' torque
  };
  for (const Case& c : cases) {
    RestartEngine();
    BikeRig rig({.ground = false});
    rig.bike->heldWatts = c.held;
    // With the sprint equal to the held power, how much of the sprint is left makes no difference
    // to these cases.
    rig.bike->sprintWatts = c.held;
    Step();
    EXPECT_NEAR(torque(rig, c.kmh), c.want, 0.01f * c.want) << c.held << " W at " << c.kmh;
  }

  RestartEngine();
  BikeRig rig({.ground = false});
  rig.bike->heldWatts = 400;
  rig.bike->sprintWatts = 1200;
  rig.bike->sprintSeconds = 2;
  Step();
  float fresh = torque(rig, 36);
  EXPECT_NEAR(fresh, 1200 * scale * 0.85f / 10, 0.02f * fresh) << "a sprint to start with";
  // 150 steps are 3 s, more than the 2 s the sprint lasts, so the torque falls from about 105 to
  // about 35.
  for (int i = 0; i < 150; ++i)
    torque(rig, 36);
  EXPECT_NEAR(torque(rig, 36), 400 * scale * 0.85f / 10, 0.01f * fresh) << "spent: what is held";
  rig.hub->Vertical = 0;
  // Three seconds without pedalling. The bound of 0.6 * fresh is about 63, which the held power
  // alone, at 35, can't reach.
  for (int i = 0; i < 150; ++i)
    StepAt(rig, 36);
  EXPECT_GT(torque(rig, 36), 0.6f * fresh) << "rested, most of it is back";
}
