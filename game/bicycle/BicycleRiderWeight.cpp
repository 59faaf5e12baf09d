#include "game/bicycle/BicycleRiderWeight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

namespace {

// The push the tyre put on the bicycle in the last step, and the ground it
// stands on. Pushing off, the rider leans into the bars and keeps the front
// wheel down: only a braked tyre's pull along the road turns the bicycle
// about the rider's height.
bool TyrePush(const WheelCollider* wheel, Vector3& force, Vector3& normal) {
  WheelHit hit;
  if (!wheel || !wheel->GetGroundHit(hit)) return false;
  float along = wheel->brakeTorque > 0 ? hit.forwardForce : 0;
  force = hit.normal * hit.force + hit.forwardDir * along + hit.sidewaysDir * hit.sidewaysForce;
  normal = hit.normal;
  return true;
}

}  // namespace

float BicycleRiderWeight::RestHeight() const {
  const WheelCollider* rear = bike_.coll_rearWheel.get();
  if (!rear) return bike_.comHeight;
  float sag = rear->suspensionDistance * (1 - rear->suspensionSpring.targetPosition);
  return rear->radius + sag;
}

float BicycleRiderWeight::NoseDown() const {
  WheelHit hit;
  const WheelCollider* front = bike_.coll_frontWheel.get();
  if (!front || !front->GetGroundHit(hit)) return 0;
  float d = std::clamp(-Vector3::Dot(bike_.transform()->forward(), hit.normal), -1.0f, 1.0f);
  return std::asin(d) * Mathf::Rad2Deg;
}

float BicycleRiderWeight::NoseUp() const {
  WheelHit hit;
  const WheelCollider* rear = bike_.coll_rearWheel.get();
  if (!rear || !rear->GetGroundHit(hit)) return 0;
  float d = std::clamp(Vector3::Dot(bike_.transform()->forward(), hit.normal), -1.0f, 1.0f);
  return std::asin(d) * Mathf::Rad2Deg;
}

bool BicycleRiderWeight::InManual() const {
  const ControlHub* hub = bike_.controlHub.get();
  return hub && hub->Vertical > 0.9f && !bike_.isReverseOn && bike_.coll_rearWheel &&
         bike_.coll_rearWheel->isGrounded();
}

void BicycleRiderWeight::HoldManual() {
  Rigidbody* body = bike_.cycleRB();
  Transform* t = bike_.transform();
  Vector3 right = t->right();
  // Nose up is a turn about -right.
  float rate = -Vector3::Dot(body->angularVelocity(), right);
  float error = (bike_.manualPitch - NoseUp()) * Mathf::Deg2Rad;
  // A firm but unhurried hold: about a second to settle, no overshoot.
  const float stiffness = 150, damping = 6;
  float inertia = body->inertiaTensor().x + body->mass() * 0.5f;
  float torque = std::clamp(inertia * (stiffness * error - damping * rate), -bike_.manualTorque,
                            bike_.manualTorque);
  body->AddTorque(right * -torque);
}

void BicycleRiderWeight::Step() {
  Rigidbody* body = bike_.cycleRB();
  ControlHub* hub = bike_.controlHub.get();
  if (!body || !hub || bike_.crashed || bike_.comHeight <= 0) return;
  Transform* t = bike_.transform();
  // Where the rider's weight is, in the bicycle's frame: at its height above
  // the road, over the middle, forward as far as it is thrown.
  Vector3 frame = body->centerOfMass();
  float ahead = hub->VerticalMassShift * bike_.weightReach;
  bool manual = InManual();
  if (manual)
    ahead = bike_.coll_rearWheel->transform()->localPosition().z +
            bike_.comHeight * std::tan(bike_.manualPitch * Mathf::Deg2Rad);
  float below = frame.y - (bike_.comHeight - RestHeight());  // frame's CoM under the rider's
  Vector3 right = t->right(), forward = t->forward();

  float pitch = 0, roll = 0;
  bool grounded = false;
  Vector3 push, ground;
  for (const WheelCollider* w : {bike_.coll_frontWheel.get(), bike_.coll_rearWheel.get()}) {
    if (!TyrePush(w, push, ground)) continue;
    grounded = true;
    // Fore and aft the height stands up from the road under each wheel, so
    // a bicycle that merely sits nose-down on its springs, or with one
    // wheel on a ramp, does not tip itself further.
    Vector3 alongRoad = (forward - ground * Vector3::Dot(forward, ground)).normalized();
    Vector3 lever = ground * below + alongRoad * (frame.z - ahead);
    pitch += Vector3::Dot(Vector3::Cross(lever, push), right);
    // Sideways it stands up from the frame: in a steady lean the tyres push
    // straight up the frame and nothing turns it.
    roll += Vector3::Dot(Vector3::Cross(t->up() * below, push), forward);
  }
  if (!grounded) return;  // in the air the weight's height changes nothing
  // The rider's balance takes up what it can; only the rest tips.
  float hold = bike_.balanceTorque;
  float spill = hold >= 0 ? roll - std::clamp(roll, -hold, hold) : 0;
  body->AddTorque(right * pitch + forward * spill);
  if (manual) HoldManual();
}
