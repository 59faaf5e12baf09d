#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/State.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float v;
  if (extremumSlip > 0 && s < extremumSlip) {
    v = extremumValue * s / extremumSlip;
  } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    t = t * t * (3 - 2 * t);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = s < extremumSlip ? extremumValue : asymptoteValue;
  }
  return std::max(0.0f, v * stiffness);
}

WheelCollider::WheelCollider() = default;

void WheelCollider::OnEnable() {
  Collider::OnEnable();
  PhysicsWorld::Get().AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveWheel(this);
  Collider::OnDisable();
  grounded_ = false;
}

std::unique_ptr<btCollisionShape> WheelCollider::BuildShape(const Vector3&, Vector3& offset) const {
  offset = {};
  return nullptr;  // a wheel is a ray, not a shape
}

Rigidbody* WheelCollider::Body() {
  Rigidbody* rb = body_.get();
  if (!rb || !rb->state_->inWorld) {
    rb = GetComponentInParent<Rigidbody>();
    body_ = rb;
  }
  return rb && rb->state_->inWorld ? rb : nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Vector3 up = t->up();
  Vector3 top = t->TransformPoint(center);
  position = top - up * std::clamp(suspensionDistance - compression_, 0.0f,
                                   std::max(0.0f, suspensionDistance));
  rotation = t->rotation() * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(spin_, 0, 0);
}

void WheelCollider::Simulate(float dt) {
  Rigidbody* rb = Body();
  const float r = std::max(radius, 1e-3f);
  const float inertia = std::max(0.5f * mass * r * r, 1e-4f);
  auto freeSpin = [&] {
    grounded_ = false;
    compression_ = 0;
    float w = angularVelocity_ + motorTorque / inertia * dt;
    float slow = (std::fabs(brakeTorque) + wheelDampingRate) / inertia * dt;
    w = std::fabs(w) <= slow ? 0.0f : w - std::copysign(slow, w);
    angularVelocity_ = w;
  };
  if (!rb || rb->isKinematic()) {
    freeSpin();
    return;
  }
  btRigidBody* body = rb->state_->body.get();
  if (!body->isActive()) {
    if (motorTorque == 0 && steerAngle == 0) return;  // resting; keep the last contact
    body->activate(true);
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  Transform* t = transform();
  Quaternion rot = t->rotation();
  Vector3 up = rot * Vector3::up();
  Vector3 top = t->TransformPoint(center);
  float length = std::max(0.0f, suspensionDistance) + r;
  RaycastHit ground;
  int mask = world.CollisionMask(gameObject()->layer) & Physics::DefaultRaycastLayers;
  if (!world.Raycast(top, -up, length, mask, QueryTriggerInteraction::Ignore, &ground, body)) {
    freeSpin();
    return;
  }
  grounded_ = true;
  compression_ = std::clamp(length - ground.distance, 0.0f, std::max(0.0f, suspensionDistance));
  Vector3 n = ground.normal;
  Vector3 base = top - up * (ground.distance);
  Vector3 at = base + up * forceAppPointDistance;
  btVector3 rel = ToBt(at) - body->getCenterOfMassPosition();
  Vector3 v = FromBt(body->getVelocityInLocalPoint(rel));
  Rigidbody* groundBody = ground.rigidbody;
  if (groundBody && groundBody != rb) v -= groundBody->GetPointVelocity(ground.point);

  // Suspension, solved implicitly over the step: the spring sees where the
  // body will be at the end of it, which holds at any rate.
  Vector3 g = world.gravity();
  float k = std::max(0.0f, suspensionSpring.spring);
  float c = std::max(0.0f, suspensionSpring.damper);
  float target = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * suspensionDistance;
  sprungMass_ = rb->mass() / static_cast<float>(std::max(1, siblings_));
  float preload = sprungMass_ * std::max(0.0f, -Vector3::Dot(g, n));
  float denomPoint = body->computeImpulseDenominator(ToBt(at), ToBt(n));
  // Every wheel of the body pushes at once; each solves for its share so the
  // sum does not overshoot (a stiff spring would otherwise ring in roll).
  float share = 1.0f / static_cast<float>(std::max(1, siblings_));
  float massAt = (denomPoint > 1e-9f ? 1.0f / denomPoint : rb->mass()) * share;
  // The sprung mass carries its weight through the step as well, so the rest
  // point is the target whatever the step and the rate.
  float u = Vector3::Dot(v, n);
  float kc = k * dt + c;
  float load = (preload + k * (compression_ - target) - kc * u + kc * dt * preload / massAt) /
               (1 + kc * dt / massAt);
  load = std::max(0.0f, load);

  // Tyre frame on the ground plane.
  Vector3 fwd = rot * (Quaternion::Euler(0, steerAngle, 0) * Vector3::forward());
  fwd = (fwd - n * Vector3::Dot(fwd, n)).normalized();
  if (fwd == Vector3::zero()) fwd = Vector3::Cross(rot * Vector3::right(), n).normalized();
  Vector3 side = Vector3::Cross(n, fwd);
  float vLong = Vector3::Dot(v, fwd);
  float vLat = Vector3::Dot(v, side);

  // Along the wheel: drive, then brakes that can stop it but never reverse it.
  float denomLong = body->computeImpulseDenominator(ToBt(at), ToBt(fwd));
  float massLong = denomLong > 1e-9f ? 1.0f / denomLong : rb->mass();
  float drive = motorTorque / r;
  float brake = std::fabs(brakeTorque) / r;
  float stopForce = massLong * vLong / dt * share;  // force that would stop the wheel
  float fLong = drive;
  if (brake > 0) {
    // Holding the wheel still takes the whole stopping force, drive included:
    // a brake stronger than the motor must win, not merely slow the creep.
    fLong = std::clamp(-stopForce, drive - brake, drive + brake);
  }
  float gripLong = forwardFriction.extremumValue * std::max(0.0f, forwardFriction.stiffness) * load;
  float forwardSlip = 0;
  bool spinning = false;
  if (std::fabs(fLong) > gripLong) {
    spinning = true;
    float slide = forwardFriction.asymptoteValue * std::max(0.0f, forwardFriction.stiffness) * load;
    fLong = std::copysign(std::min(std::fabs(fLong), std::max(slide, 0.0f)), fLong);
    forwardSlip = std::copysign(
        std::min(1.0f, (std::fabs(drive) + brake) / std::max(gripLong, 1e-3f) - 1), fLong);
  }

  // Across the wheel: grip grows with the slip angle, up to the curve.
  float slipAngle = std::atan2(std::fabs(vLat), std::max(std::fabs(vLong), 0.5f));
  float gripLat = sidewaysFriction.Evaluate(slipAngle) * load;
  float denomLat = body->computeImpulseDenominator(ToBt(at), ToBt(side));
  float massLat = denomLat > 1e-9f ? 1.0f / denomLat : rb->mass();
  float fLat = std::clamp(-massLat * vLat / dt * share, -gripLat, gripLat);

  Vector3 force = n * load + fwd * fLong + side * fLat;
  body->applyForce(ToBt(force), rel);
  if (groundBody && groundBody != rb && !groundBody->isKinematic())
    groundBody->AddForceAtPosition(-force, ground.point);

  // The wheel rolls with the ground unless the tyre lets go.
  float rolling = vLong / r;
  if (spinning && brake > std::fabs(drive))
    angularVelocity_ = 0;
  else if (spinning)
    angularVelocity_ = rolling + std::copysign(std::fabs(forwardSlip) * 10.0f, drive);
  else
    angularVelocity_ = rolling;

  hit_.point = ground.point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = spinning ? forwardSlip : 0;
  hit_.sidewaysSlip = vLat / std::max(std::fabs(vLong) + std::fabs(vLat), 1e-3f);
  hit_.collider = ground.collider;
}

void WheelCollider::AfterStep(float dt) {
  spin_ = std::fmod(spin_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
  rpm_ = angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

}  // namespace engine
