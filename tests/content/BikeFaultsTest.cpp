// The default bicycle on the test track where riding used to go wrong: a
// riderless bicycle that rode on, brakes that stopped it dead, landings that
// should have thrown the rider.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/bike_sound.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

TEST_F(BikeRide, ACrashedBicycleLosesItsDriveAndComesToRest) {
  PlaceAt(BikeTestTrack::box() + Vector3(0, 0, -40));
  Press(1);  // and held through the crash
  for (int f = 0; f < 60 * 20 && !bike->crashed; ++f)
    Frame();
  ASSERT_TRUE(bike->crashed) << "rode into the crate";
  Vector3 at = Position();
  float speedAt = Speed();
  Advance(5);
  float moved = (Position() - at).magnitude();
  std::printf("crashed at %.1f km/h, came to rest %.1f m on, now %.1f km/h\n", speedAt, moved,
              Speed());
  EXPECT_LT(Speed(), 1);
  EXPECT_LT(moved, 8);
  EXPECT_EQ(bike->coll_rearWheel->motorTorque, 0);
}

namespace {

struct Stop {
  float metres = 0, noseDip = 0, seconds = 0;
  bool rearLifted = false, rearSkidded = false;
  int liftedFrames = 0, marks = 0;
  bool skidSound = false;
};

}  // namespace

class BikeBrakes : public BikeRide {
 protected:
  // From `kmh` on the open field, braking with `brake` until it stands.
  template <typename Brake>
  Stop BrakeFrom(float kmh, Brake brake) {
    PlaceAt(BikeTestTrack::openField());
    EXPECT_TRUE(PedalUpTo(kmh));
    Release(1);
    Stop s;
    Vector3 start = Position();
    float pitch0 = Pitch();
    brake(true);
    int f = 0;
    for (; f < 60 * 6 && Speed() > 0.5f && !bike->isReverseOn; ++f) {
      Frame();
      s.noseDip = std::max(s.noseDip, pitch0 - Pitch());
      bool lifted = !bike->coll_rearWheel->isGrounded() && bike->coll_frontWheel->isGrounded();
      s.rearLifted |= lifted;
      s.liftedFrames += lifted;
      if (auto* sound = bike->GetComponent<bike_sound>()) s.skidSound |= sound->isSkidingRear;
      s.rearSkidded |= bike->coll_rearWheel->sidewaysFriction.stiffness < 0.5f;
    }
    brake(false);
    s.metres = (Position() - start).magnitude();
    s.seconds = f / 60.0f;
    for (GameObject* g : Engine::Current().AllObjects())
      s.marks += g->name == "skidMark";
    return s;
  }
};

// The figures the brakes are tuned to: a full front brake from 30 km/h stops
// in 5 to 8 m with the nose dipping; the rear brake skids, laying marks with
// its squeal, and stops in 6 to 12.5 m (a third of a g, with little air to
// help it); braking hard from 50 lifts the rear.
TEST_F(BikeBrakes, FrontStopsInFiveToEightMetresNoseDownRearSkidsToAStopInSixToTwelve) {
  Stop front = BrakeFrom(30, [this](bool on) { input.SetAxis("Vertical", on ? -1.2f : 0); });
  std::printf("front from 30: %.2f m in %.2f s, nose dip %.1f degrees\n", front.metres,
              front.seconds, front.noseDip);
  EXPECT_GE(front.metres, 5);
  EXPECT_LE(front.metres, 8);
  EXPECT_GT(front.noseDip, 2) << "visibly down on the fork";
  EXPECT_LT(front.noseDip, 30) << "and still on its wheels";

  Stop rear = BrakeFrom(30, [this](bool on) { on ? Press(2) : Release(2); });
  std::printf("rear from 30: %.2f m in %.2f s\n", rear.metres, rear.seconds);
  EXPECT_GE(rear.metres, 6);
  EXPECT_LE(rear.metres, 12.5f);
  EXPECT_TRUE(rear.rearSkidded && rear.skidSound);
  EXPECT_GT(rear.marks, 5) << "a streak of rubber behind it";

  Stop hard = BrakeFrom(50, [this](bool on) { input.SetAxis("Vertical", on ? -1.2f : 0); });
  std::printf("front from 50: %.2f m, rear wheel up for %d frames\n", hard.metres,
              hard.liftedFrames);
  EXPECT_TRUE(hard.rearLifted);
}

// Thrown through the air at `kmh` along +z, turned `yaw` off it and `pitch`
// nose down, from a metre up: how the rider fares on touching down.
TEST_F(BikeRide, LandingsFarOffTheTravelOrNoseFirstThrowTheRider) {
  struct Case {
    const char* what;
    float yaw, pitch, kmh;
    bool crash;
  } cases[] = {
      {"straight", 0, 0, 50, false},
      {"a little nose down", 0, 15, 50, false},
      {"a little off", 25, 0, 50, false},
      {"after a turn, 116 degrees off", 116, 0, 53, true},
      {"backwards", 180, 0, 40, true},
      {"50 degrees nose down", 0, 50, 45, true},
      {"crooked but at walking pace", 116, 0, 8, false},
  };
  for (const Case& c : cases) {
    PlaceAt(BikeTestTrack::openField());
    ASSERT_FALSE(bike->crashed);
    Vector3 at = BikeTestTrack::openField() + Vector3(0, rideHeight + 1.2f, 0);
    bike->transform()->SetPositionAndRotation(at, Quaternion::Euler(c.pitch, c.yaw, 0));
    body->SetVelocity(Vector3(0, 0, c.kmh / 3.6f));
    body->SetAngularVelocity(Vector3::zero());
    for (int f = 0; f < 60 && !bike->crashed; ++f)
      Frame();
    EXPECT_EQ(bike->crashed, c.crash) << c.what;
    Press(5);
    Frame();
    Release(5);
  }
}
