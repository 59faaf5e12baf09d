#include <cmath>
#include <cstdio>

#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

TEST_F(BikeRide, PedalFromStandstillReachesFlipSpeedAndStaysUpright) {
  PlaceAt(BikeTestTrack::openField());
  Press(1);
  float maxRoll = 0;
  float at5 = 0, at15 = 0;
  for (int f = 1; f <= 60 * 60; ++f) {
    Frame();
    maxRoll = std::max(maxRoll, std::fabs(Roll()));
    if (f == 5 * 60) at5 = Speed();
    if (f % 30 == 0 && f < 400)
      std::printf(
          "t %.1f v %.1f V %.2f pitch %.1f roll %.1f grounded %d %d motor %.0f brake %.0f rev %d "
          "pos %.2f %.2f %.2f\n",
          f / 60.0f, Speed(), hub->Vertical, Pitch(), Roll(), bike->coll_frontWheel->isGrounded(),
          bike->coll_rearWheel->isGrounded(), bike->coll_rearWheel->motorTorque,
          bike->coll_rearWheel->brakeTorque, bike->isReverseOn, Position().x, Position().y,
          Position().z);
    if (f == 15 * 60) at15 = Speed();
  }
  std::printf("speed 5s %.1f 15s %.1f 60s %.1f maxRoll %.2f pos %.2f %.2f\n", at5, at15, Speed(),
              maxRoll, Position().x, Position().z);
  EXPECT_GE(at5, 20);
  EXPECT_GE(at15, 45);
  EXPECT_LT(maxRoll, 10);
}

TEST_F(BikeRide, Brakes) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(30));
  Release(1);
  Vector3 start = Position();
  hub->Vertical = -1;
  input.SetAxis("Vertical", -1);
  int f = 0;
  while (Speed() > 0.05f && f < 600) {
    Frame();
    ++f;
  }
  input.SetAxis("Vertical", 0);
  std::printf("front brake: %.2f m in %d frames, pitch %.1f\n", (Position() - start).magnitude(), f,
              Pitch());

  PlaceAt(BikeTestTrack::openField() + Vector3(20, 0, 0));
  ASSERT_TRUE(PedalUpTo(30));
  Release(1);
  start = Position();
  Press(2);
  float minStiff = 1;
  f = 0;
  while (Speed() > 0.5f && f < 600) {
    Frame();
    ++f;
    minStiff = std::min(minStiff, bike->coll_rearWheel->sidewaysFriction.stiffness);
  }
  std::printf("rear brake: %.2f m in %d frames, min stiffness %.2f\n",
              (Position() - start).magnitude(), f, minStiff);
  Advance(2);
  float v = body->velocity().magnitude();
  std::printf("reverse %d speed %.2f m/s dot %.2f\n", bike->isReverseOn, v,
              Vector3::Dot(body->velocity(), bike->transform()->forward()));
  Release(2);
}

TEST_F(BikeRide, Circle) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(20));
  Press(3);
  float minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9, maxRoll = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    if (Speed() < 20)
      Press(1);
    else
      Release(1);
    Frame();
    if (f > 60 * 5) {
      Vector3 p = Position();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
      maxRoll = std::max(maxRoll, std::fabs(Roll()));
    }
  }
  std::printf("circle: dx %.1f dz %.1f speed %.1f roll %.1f\n", maxX - minX, maxZ - minZ, Speed(),
              maxRoll);
}

TEST_F(BikeRide, Hop) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(15));
  input.PressKey(KeyCode::Space);
  Frame();
  input.ReleaseKey(KeyCode::Space);
  bool lifted = false;
  float maxY = 0;
  float y0 = Position().y;
  for (int f = 0; f < 90; ++f) {
    Frame();
    lifted |= NoWheelGrounded();
    maxY = std::max(maxY, Position().y - y0);
  }
  std::printf("hop: lifted %d maxY %.2f\n", lifted, maxY);
}

TEST_F(BikeRide, Flip) {
  PlaceAt(BikeTestTrack::kickerFoot() + Vector3(0, 0, -160));
  Press(1);
  int f = 0;
  while (Position().z < BikeTestTrack::kickerFoot().z && f < 60 * 40) {
    Frame();
    ++f;
  }
  std::printf("at kicker: speed %.1f after %.1f s\n", Speed(), f / 60.0f);
  while (!NoWheelGrounded() && f < 60 * 60) {
    Frame();
    ++f;
  }
  input.PressKey(KeyCode::N);
  Frame();
  input.ReleaseKey(KeyCode::N);
  float turned = 0;
  int air = 0;
  for (int i = 0; i < 240; ++i) {
    Frame();
    turned +=
        Vector3::Dot(body->angularVelocity(), bike->transform()->right()) * Mathf::Rad2Deg / 60.0f;
    if (NoWheelGrounded()) air = i;
  }
  Release(1);
  std::printf("flip: turned %.0f deg, air %.2f s, pitch %.1f roll %.1f grounded %d speed %.1f\n",
              -turned, air / 60.0f, Pitch(), Roll(), BothWheelsGrounded(), Speed());
}
