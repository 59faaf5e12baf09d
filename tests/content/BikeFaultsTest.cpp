// The default bicycle on the test track where riding used to go wrong: a
// riderless bicycle that rode on, brakes that stopped it dead, landings that
// should have thrown the rider.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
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
