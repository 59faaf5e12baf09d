/*
 * Sets up and drives the default bicycle for the ride tests. SetUp installs the scripted input,
 * loads the track and keeps plain pointers to the scene's objects, which the other methods rely
 * on. Commands go through the on-screen buttons, and placing goes through the bicycle's own
 * restart, so tests use the paths a player does.
 */
#include "tests/content/BikeRideFixture.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/PedalControls.h"

using namespace engine;

void BikeRide::SetUp() {
  EngineTest::SetUp();
  Input::SetProvider(&input);
  ASSERT_TRUE(SceneManager::LoadScene("BikeTestTrack"));
  Frame();
  bike = FindObjectOfType<Bicycle_code>();
  ASSERT_NE(bike, nullptr);
  hub = bike->controlHub.get();
  buttons = FindObjectOfType<InputControls>();
  pedals = bike->linkToStunt();
  body = bike->cycleRB();
  ASSERT_TRUE(hub && buttons && pedals && body);
  // Read before PlaceAt first overwrites resetPos; it is the height that PlaceAt adds to each
  // ground point.
  rideHeight = bike->resetPos.y;
}

void BikeRide::TearDown() {
  EngineTest::TearDown();
  // The provider is a member of this fixture, so Input must let go of it before the fixture is
  // destroyed.
  Input::SetProvider(nullptr);
}

void BikeRide::PlaceAt(const Vector3& ground, float yaw) {
  // The pose has to be in place before button 5 asks for the restart that uses it. The wait
  // afterwards outlasts the half second the restart holds the bicycle still.
  bike->resetPos = ground + Vector3(0, rideHeight, 0);
  bike->resetRotation = Quaternion::Euler(0, yaw, 0);
  Press(5);
  Frame();
  Release(5);
  Advance(1.5f);
}

void BikeRide::Press(int code) {
  buttons->OnPointerDown(static_cast<float>(code));
}
void BikeRide::Release(int code) {
  buttons->OnPointerUp(static_cast<float>(code));
}

bool BikeRide::PedalUpTo(float kmh, float limit) {
  Press(1);
  // The legs hold about 40 km/h on the flat: faster than that, the bicycle
  // comes in as if off a hill, rolled at the speed until its wheels turn with it.
  const float flatOut = 38;
  for (float t = 0; t < limit; t += 1.0f / 60) {
    if (Speed() >= kmh) return true;
    if (Speed() >= flatOut) {
      for (int i = 0; i < 30; ++i) {
        // For a target of 50 km/h this sets 13.9 m/s on each of 30 frames, and 49 km/h is then
        // enough. Targets up to 38 return above and never get here.
        body->SetVelocity(bike->transform()->forward() * (kmh / 3.6f));
        Frame();
      }
      return Speed() >= kmh - 1;
    }
    Frame();
  }
  return false;
}

float BikeRide::Speed() const {
  return bike->bikeSpeed;
}
float BikeRide::Roll() const {
  // Brings the angle into the signed range, so 350 degrees reads as -10.
  return Mathf::DeltaAngle(0, bike->transform()->eulerAngles().z);
}
float BikeRide::Pitch() const {
  return -Mathf::DeltaAngle(0, bike->transform()->eulerAngles().x);
}
Vector3 BikeRide::Position() const {
  return bike->transform()->position();
}
bool BikeRide::BothWheelsGrounded() const {
  return bike->coll_frontWheel->isGrounded() && bike->coll_rearWheel->isGrounded();
}
// Not the opposite of BothWheelsGrounded: with one wheel down, both are false.
bool BikeRide::NoWheelGrounded() const {
  return !bike->coll_frontWheel->isGrounded() && !bike->coll_rearWheel->isGrounded();
}
