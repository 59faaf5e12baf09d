// The default bicycle ridden on the test track through its on-screen buttons
// and keys, as a player would: how it must feel, end to end.

#include <algorithm>
#include <cmath>

#include "content/scenes/BikeTestTrack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/RideAutopilot.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

TEST_F(BikeRide, PedalFromStandstillReachesARidersPaceAndStaysUpright) {
  PlaceAt(BikeTestTrack::openField());
  Press(1);
  float maxRoll = 0, at5 = 0, at15 = 0;
  // Counted from 1, so that frame 300 is read after exactly five seconds of riding.
  for (int f = 1; f <= 60 * 60; ++f) {
    Frame();
    maxRoll = std::max(maxRoll, std::fabs(Roll()));
    if (f == 5 * 60) at5 = Speed();
    if (f == 15 * 60) at15 = Speed();
  }
  EXPECT_GE(at5, 20);
  EXPECT_GE(at15, 36);
  // A strong rider's pace on the flat, no more: the flip ramps need a hill.
  EXPECT_LE(Speed(), 50);
  EXPECT_LE(maxRoll, 10);
  EXPECT_FALSE(bike->crashed);
}

TEST_F(BikeRide, FrontBrakeStopsFromThirtyWithinTwelveMetres) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(30));
  Release(1);
  input.SetAxis("Vertical", -1);  // the down key, held: Vertical -1/1.2
  Vector3 start = Position();
  // Ends at a standstill or after five seconds; the check for zero speed below tells the two
  // apart.
  for (int f = 0; f < 60 * 5 && Speed() > 0; ++f)
    Frame();
  EXPECT_EQ(Speed(), 0);
  EXPECT_LT((Position() - start).magnitude(), 12);
  EXPECT_LT(std::fabs(Pitch()), 30) << "stayed on its wheels";
}

TEST_F(BikeRide, RearBrakeSkidsStopsThenReversesAtTwoMetresASecond) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(30));
  Release(1);
  Press(2);
  Vector3 start = Position();
  float leastGrip = 1;
  int f = 0;
  // Button 2 brakes while the bicycle rolls and, still held, backs it up once it has stopped.
  // Ending the loop at the change keeps the distance and the grip to the braking alone.
  for (; f < 60 * 5 && !bike->isReverseOn; ++f) {
    Frame();
    // The lowest grip is kept because it need not still be low when the bicycle stops.
    leastGrip = std::min(leastGrip, bike->coll_rearWheel->sidewaysFriction.stiffness);
  }
  EXPECT_LT(leastGrip, 0.5f) << "the rear wheel skids";
  EXPECT_LT((Position() - start).magnitude(), 25);
  ASSERT_TRUE(bike->isReverseOn);

  Advance(1.0f);
  // Projecting the velocity on the forward direction gives a signed speed, negative when rolling
  // backwards.
  float along = Vector3::Dot(body->velocity(), bike->transform()->forward());
  // Set to 2 m/s each step; the braking drag then takes its share before the step ends.
  EXPECT_LT(along, -1.6f);
  EXPECT_GT(along, -2.05f);

  Release(2);
  Advance(0.02f);  // the next physics step, whichever frame it falls in
  EXPECT_FALSE(bike->isReverseOn);
}

TEST_F(BikeRide, FullSteerAtTwentyTurnsATightCircleWithoutFalling) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(20));
  Press(3);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxRoll = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    // Pedalling on and off around 20 km/h holds the speed, so the circle is not widened by a
    // bicycle that keeps accelerating.
    if (Speed() < 20)
      Press(1);
    else
      Release(1);
    Frame();
    if (f < 60 * 4) continue;  // settle into the circle first
    Vector3 p = Position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    maxRoll = std::max(maxRoll, std::fabs(Roll()));
  }
  // Half the longer side of the box around the path: a track 18 m by 16 m gives a radius of 9 m.
  // The box stays this small only if the circle does not wander.
  float radius = std::max(maxX - minX, maxZ - minZ) / 2;
  EXPECT_LT(radius, 15);
  EXPECT_GT(radius, 2) << "it went round, not spun on the spot";
  EXPECT_LT(maxRoll, 60) << "leans into the turn, never lies down";
  EXPECT_GT(Speed(), 15);
}

TEST_F(BikeRide, BunnyHopLiftsBothWheels) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(15));
  input.PressKey(KeyCode::Space);
  Frame();
  input.ReleaseKey(KeyCode::Space);
  int airborne = 0;
  for (int f = 0; f < 60; ++f) {
    Frame();
    // Counts frames in the air over the whole second, whether or not they follow one another.
    if (NoWheelGrounded()) ++airborne;
  }
  EXPECT_GT(airborne, 10) << "both wheels clear for a sixth of a second or more";
  Advance(2);
  EXPECT_TRUE(BothWheelsGrounded());
  EXPECT_LT(std::fabs(Roll()), 15);
}

// Pedalled from a standstill over the roll-in hill, N tapped as the bicycle
// leaves the lip: one turn round in the air, down on its wheels, riding on.
TEST_F(BikeRide, BackFlipOffTheKickerGoesRoundOnceAndRidesOn) {
  PlaceAt(BikeTestTrack::kickerFoot() + Vector3(0, 0, -160));
  Press(1);
  float atFoot = 0;
  // Stops at the lip or after a minute; the assertion after the loop catches a ride that ran out
  // of time.
  for (int f = 0; f < 60 * 60 && Position().z < BikeTestTrack::kickerLip().z; ++f) {
    Frame();
    // Zero stands for not yet taken, so only the first moving frame past the foot sets the speed.
    if (atFoot == 0 && Position().z >= BikeTestTrack::kickerFoot().z) atFoot = Speed();
  }
  ASSERT_GE(Position().z, BikeTestTrack::kickerLip().z) << "never reached the lip";
  EXPECT_GE(atFoot, 40) << "the hill brings it in faster than the flat";

  input.PressKey(KeyCode::N);
  Frame();
  input.ReleaseKey(KeyCode::N);
  float turned = 0;  // degrees about the bicycle's own lateral axis, nose up positive
  int grounded = 0;
  for (int f = 0; f < 60 * 6 && grounded < 30; ++f) {
    Frame();
    // Adds up the turn of each frame, because Euler angles wrap and could not tell one turn from
    // two. A positive rate about the right axis puts the nose down, hence the subtraction. One
    // second at 6.28 rad/s adds 360 degrees.
    turned -= Vector3::Dot(body->angularVelocity(), bike->transform()->right()) * Mathf::Rad2Deg *
              Time::deltaTime;
    // A bounce sets the count back to zero, so 30 means both wheels stayed down for half a second
    // on end.
    grounded = BothWheelsGrounded() ? grounded + 1 : 0;
  }
  EXPECT_NEAR(turned, 360, 60);
  EXPECT_EQ(grounded, 30) << "landed on its wheels";
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT(std::fabs(Roll()), 20);
  Advance(2);
  EXPECT_GT(Speed(), 15) << "rides on";
  EXPECT_LT(std::fabs(Pitch()), 20);
}

TEST_F(BikeRide, RestartReturnsToTheResetPoseAndHoldsItForHalfARealSecond) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(25));
  Release(1);
  Vector3 reset = BikeTestTrack::openField() + Vector3(10, rideHeight, 5);
  // Set by hand instead of through PlaceAt, which waits 1.5 seconds and would let the hold run out
  // unseen.
  bike->resetPos = reset;
  bike->resetRotation = Quaternion::Euler(0, 90, 0);
  Time::timeScale = 0.4f;  // slow motion must not stretch the hold
  Press(5);
  int frames = 0;
  // At 0.4 speed a frame carries only about 6.7 ms of game time, so several frames may pass before
  // a physics step takes the request.
  while (hub->restartBike && frames < 10) {
    Frame();
    ++frames;
  }
  Release(5);
  ASSERT_FALSE(hub->restartBike) << "the physics step takes the request";
  // Height is left free, so the bicycle can still settle on its wheels while it is held in place.
  EXPECT_EQ(body->constraints(),
            RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  EXPECT_EQ(bike->bikeSpeed, 0);
  EXPECT_EQ(hub->Vertical, 0);
  EXPECT_NEAR(bike->transform()->eulerAngles().y, 90, 1);

  float drift = 0;
  for (int f = 0; f < 24; ++f) {  // 0.4 s of real time
    Frame();
    Vector3 d = Position() - reset;
    // Measures only the drift along the ground, as the height may change during the hold.
    drift = std::max(drift, std::hypot(d.x, d.z));
  }
  EXPECT_LT(drift, 0.001f);
  EXPECT_EQ(body->constraints(),
            RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  // These make 32 frames, or 0.53 s of real time, just past the hold. Counted in slowed time it
  // would be only 0.21 s, and the bicycle would still be frozen.
  Frames(8);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
  // The time scale is static and outlives this test's objects, so it is put back to normal speed.
  Time::timeScale = 1;
}

TEST_F(BikeRide, RidingIntoTheCrateKnocksItAside) {
  GameObject* crate = GameObject::Find("crate");
  ASSERT_NE(crate, nullptr);
  Vector3 before = crate->transform()->position();
  PlaceAt(BikeTestTrack::box() + Vector3(0, 0, -25));
  Press(1);
  Advance(6);
  Vector3 moved = crate->transform()->position() - before;
  float tilt = Vector3::Angle(crate->transform()->up(), Vector3::up());
  // Either sign of a hit will do: a crate that topples almost on the spot moves little but tilts
  // past 30 degrees.
  EXPECT_TRUE(moved.magnitude() > 0.5f || tilt > 30) << "moved " << moved.magnitude();
}

TEST_F(BikeRide, AutopilotRidesTheLoopAndFlipsOffTheKicker) {
  auto* pilot = bike->GetComponent<RideAutopilot>();
  ASSERT_NE(pilot, nullptr);
  pilot->SetEnabled(true);
  float maxRoll = 0;
  for (int f = 0; f < 60 * 180 && pilot->lapsCompleted() < 1; ++f) {
    Frame();
    // Stunts are left out because in a flip the Euler roll jumps to about 180 degrees once the
    // pitch passes the vertical, without the bicycle leaning at all.
    if (!pedals->inStunt) maxRoll = std::max(maxRoll, std::fabs(Roll()));
  }
  EXPECT_EQ(pilot->lapsCompleted(), 1);
  EXPECT_GE(pilot->flipsStarted(), 1);
  EXPECT_LT(maxRoll, 60);
  EXPECT_FALSE(bike->crashed);
}
