/*
 * Moves a local centre-of-mass marker according to the rider's input and the brakes, and hands it
 * to the rigid body. Set changes only the marker; the physics feels it once the marker is copied
 * to the body, which some steps do at once and others leave to a later call. massShift_ carries
 * the fore and aft input from Shift into the other steps until LetGo zeroes it.
 */
#include "game/bicycle/BicycleBalance.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

namespace {

// Angles are compared as 0 to 360, so a lean of -10 degrees reads 350 and still counts as upright.
bool NearlyUpright(const Vector3& euler) {
  return euler.z < 45 || euler.z > 315;
}
bool NearlyLevel(const Vector3& euler) {
  return euler.x < 5 || euler.x > 355;
}

}  // namespace

void BicycleBalance::Settle() {
  Rigidbody* body = bike_.cycleRB();
  if (!body || !bike_.CoM) return;
  // Read before the centre moves and written back after, so a change SetCenterOfMass makes to the
  // tensor does not last.
  Vector3 inertia = body->inertiaTensor();
  body->SetCenterOfMass(bike_.CoM->localPosition());
  body->SetInertiaTensor(inertia);
}

Vector3 BicycleBalance::marker() const {
  return bike_.CoM->localPosition();
}

void BicycleBalance::Set(const Vector3& local) {
  bike_.CoM->SetLocalPosition(local);
}

void BicycleBalance::Apply() {
  bike_.cycleRB()->SetCenterOfMass(marker());
}

void BicycleBalance::Rest() {
  Set(Vector3(marker().x, bike_.normalCoM, massShift_));
}

void BicycleBalance::Manual() {
  const float base = bike_.baseDistance();
  Vector3 m = marker();
  m.z = massShift_ - (base / -1.4f + 1.38f);
  float roll = bike_.transform()->localEulerAngles().z;
  float e = 0;
  if (roll < 70)
    e = Mathf::Min(roll / 30.0f, 0.5f);
  else if (roll > 290)
    e = Mathf::Min((360.0f - roll) / 30.0f, 0.5f);
  // The roll only decides whether the drop is capped; it is never added.
  float s = bike_.bikeSpeed / 3.0f / 100.0f;
  // With a base of 1.4 and a speed of 30, s is 0.1. A roll of 6 gives e = 0.2, so y is -0.495 -
  // 0.1 = -0.595; a roll of 15 gives e = 0.5, the sum passes 0.5 and y is -0.995.
  m.y = -(base / -2.8f + 0.995f) - (s + e > 0.5f ? 0.5f : s);
  Set(m);
  Apply();
}

void BicycleBalance::FrontBrake(bool rearBrakeOn) {
  Vector3 m = marker();
  if (bike_.bikeSpeed > 1) {
    // Adds to the current marker, so the climb builds up with each call while the brake is held.
    m.y += bike_.frontBrakePower / 200000.0f + massShift_ / 50.0f - (rearBrakeOn ? 0.0025f : 0);
    m.z += 0.0025f;
  } else if (Vector3 e = bike_.transform()->localEulerAngles();
             NearlyUpright(e) && NearlyLevel(e)) {
    m.y = bike_.normalCoM;
  }
  if (m.y >= -0.2f) m.y = -0.2f;
  float pitchOver = bike_.cycleRB()->mass() / 500.0f + 0.2f;
  // Must follow the -0.2 cap, which it overrides: at a mass of 100, z reaching 0.4 puts y at 0.4.
  if (m.z >= pitchOver) m.y = pitchOver;
  Set(m);
  Apply();
}

void BicycleBalance::RearSkid() {
  Vector3 m = marker();
  float pitch = bike_.transform()->localEulerAngles().x;
  // Pitched more than 10 degrees below zero (350 and under), the creep starts over from the weight
  // shift.
  if (pitch > 180 && pitch < 350) m.z = massShift_;
  m.z = Mathf::Min(m.z + 0.05f, 0.5f);
  // Left for the next apply: a skid should not jerk the frame on its own.
  Set(m);
}

bool BicycleBalance::Shift(const ControlHub& hub) {
  if (!bike_.CoM || !bike_.cycleRB()) return false;
  // Each pass takes one sign, so at most one acts; zero input leaves the offset for LetGo to
  // clear.
  for (int pass = 0; pass < 2; ++pass) {
    bool act = pass == 0 ? hub.VerticalMassShift > 0 : hub.VerticalMassShift < 0;
    if (!act) continue;
    massShift_ = hub.VerticalMassShift / 12.5f;
    Vector3 m = marker();
    m.z = massShift_;
    Set(m);
    Apply();
  }
  for (int pass = 0; pass < 2; ++pass) {
    bool act = pass == 0 ? hub.HorizontalMassShift < 0 : hub.HorizontalMassShift > 0;
    if (!act) continue;
    Vector3 m = marker();
    m.x = hub.HorizontalMassShift / 40.0f;
    Set(m);
    Apply();
  }
  return true;
}

void BicycleBalance::AirControl(const ControlHub& hub, bool stuntIsOn) {
  Rigidbody* body = bike_.cycleRB();
  if (!body || stuntIsOn || hub.VerticalMassShift == 0 || bike_.crashed) return;
  if (!bike_.isFrontWheelInAir() || bike_.coll_rearWheel->isGrounded() ||
      bike_.coll_frontWheel->isGrounded())
    return;
  // Pitch about the bicycle's own lateral axis; forward weight puts the nose down.
  const float dt = Time::fixedDeltaTime;
  Vector3 axis = bike_.transform()->right();
  Vector3 w = body->angularVelocity();
  float now = Vector3::Dot(w, axis);
  // The angular drag of this step comes after us: aim above the rate it leaves.
  float want = hub.VerticalMassShift * bike_.airPitchRate * Mathf::Deg2Rad *
               (1 + Mathf::Max(0.0f, body->angularDrag) * dt);
  float most = bike_.airPitchAccel * Mathf::Deg2Rad * dt;
  // Only the spin about the lateral axis is corrected, by at most one step's worth of
  // acceleration; roll and yaw rates stay as they were.
  float change = Mathf::Clamp(want - now, -most, most);
  body->SetAngularVelocity(w + axis * change);
}

void BicycleBalance::LetGo(const ControlHub& hub, bool stuntIsOn) {
  // Pedalling up to 0.9 lets go, because above that Mode holds a manual, which places z itself.
  if (hub.VerticalMassShift == 0 && hub.Vertical >= 0 && hub.Vertical <= 0.9f && !hub.rearBrakeOn &&
      !stuntIsOn) {
    Vector3 m = marker();
    m.z = 0;
    Set(m);
    massShift_ = 0;
  }
  if (hub.HorizontalMassShift == 0 && hub.Vertical <= 0 && !hub.rearBrakeOn) {
    Vector3 m = marker();
    m.x = 0;
    Set(m);
  }
}

void BicycleBalance::Reset() {
  Set(Vector3(0, bike_.normalCoM, 0));
}
