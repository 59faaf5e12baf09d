// Steering as a player on the keys meets it, on the test track's open field:
// a tap is a small correction, a held key a firm turn at speed and a tight
// one at walking pace.
#include <algorithm>
#include <cmath>

#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "game/bicycle/Bicycle_code.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

namespace {

class SteeringRide : public BikeRide {
 protected:
  // One frame of `dt`, holding the speed near `kmh` with the pedal button.
  void Cruise(float kmh, float dt = 1.0f / 60) {
    if (Speed() < kmh)
      Press(1);
    else
      Release(1);
    Frames(1, dt);
  }
  // Half the widest span of the circle ridden holding Right at `kmh`.
  float CircleRadius(float kmh) {
    PlaceAt(BikeTestTrack::openField());
    EXPECT_TRUE(PedalUpTo(kmh));
    input.PressKey(KeyCode::RightArrow);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int f = 0; f < 60 * 16; ++f) {
      Cruise(kmh);
      if (f < 60 * 4) continue;  // settle into the circle first
      Vector3 p = Position();
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    input.ReleaseKey(KeyCode::RightArrow);
    return std::max(maxX - minX, maxZ - minZ) / 2;
  }
};

TEST_F(SteeringRide, AHeldKeyTurnsTightAtWalkingPaceAndFirmlyNotViolentlyAtSpeed) {
  struct Case {
    float kmh, least, most;  // metres
  } cases[] = {{5.5f, 1.5f, 2.5f}, {20, 8, 16}, {30, 14, 30}};
  for (const Case& c : cases) {
    float r = CircleRadius(c.kmh);
    EXPECT_GE(r, c.least) << c.kmh << " km/h";
    EXPECT_LE(r, c.most) << c.kmh << " km/h";
    EXPECT_GT(Speed(), c.kmh - 3) << "held its speed round the circle";
  }
}

// The tap a first-time rider makes to correct a line: a fifth of a second on Right.
TEST_F(SteeringRide, AFifthOfASecondTapIsASmallCorrectionAtEveryFrameRate) {
  for (float kmh : {20.0f, 30.0f}) {
    for (float dt : {1 / 30.0f, 1 / 60.0f, 1 / 144.0f}) {
      PlaceAt(BikeTestTrack::openField());
      ASSERT_TRUE(PedalUpTo(kmh));
      Vector3 start = Position();
      Vector3 fwd = bike->transform()->forward();
      Vector3 right = bike->transform()->right();
      input.PressKey(KeyCode::RightArrow);
      for (float t = 0; t < 0.2f - 1e-4f; t += dt)
        Cruise(kmh, dt);
      input.ReleaseKey(KeyCode::RightArrow);
      for (float t = 0; t < 3; t += dt)
        Cruise(kmh, dt);
      Vector3 d = Position() - start;
      float sideways = Vector3::Dot(d, right);
      EXPECT_GT(sideways, 0.02f) << kmh << " km/h at 1/" << 1 / dt << ": it did turn right";
      EXPECT_LT(sideways, 1.0f) << kmh << " km/h at 1/" << 1 / dt;
      EXPECT_GT(Vector3::Dot(d, fwd), 0.8f * kmh / 3.6f * 3) << "and rode on";
    }
  }
}

}  // namespace
