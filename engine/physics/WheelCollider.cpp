/*
 * Simulates a vehicle wheel as a ray cast from its parent body rather than as a rolling shape.
 * Simulate takes one step: it finds the body, casts to the ground, solves the spring load, then
 * works out the forward and sideways tyre forces and pushes the body with the sum. The load has to
 * come first because both grip limits scale with it. Without ground or a dynamic body the wheel
 * just spins on its own torques. AfterStep turns the angular velocity Simulate left behind into
 * the pose angle and rpm.
 */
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

// Linear up to the peak, then a smoothstep to the asymptote. With the default 0.4/1 and 0.8/0.5,
// slip 0.2 gives 0.5, and slip 0.6 gives t = 0.5 and so 0.75. The sign of the slip is dropped and
// the result is never negative.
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

// The cached body is kept while it is in the world; otherwise the parents are searched again. Null
// means there is nothing to push this step.
Rigidbody* WheelCollider::Body() {
  Rigidbody* rb = body_.get();
  if (!rb || !rb->state_->inWorld) {
    rb = GetComponentInParent<Rigidbody>();
    body_ = rb;
  }
  return rb && rb->state_->inWorld ? rb : nullptr;
}

// On false, `hit` is left untouched.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

// The wheel hangs below `center` by the unused travel: 0.3 of suspension with 0.1 compressed puts
// it 0.2 down. The spin is applied inside the steering, so the axle turns with the steered wheel.
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Vector3 up = t->up();
  Vector3 top = t->TransformPoint(center);
  position = top - up * std::clamp(suspensionDistance - compression_, 0.0f,
                                   std::max(0.0f, suspensionDistance));
  rotation = t->rotation() * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(spin_, 0, 0);
}

struct WheelCollider::Contact {
  btRigidBody* body = nullptr;
  RaycastHit ground;
  Quaternion rot;
  Vector3 up, top, at;
  btVector3 rel;  // the push point from the body's centre of mass
  Vector3 v;      // the push point's velocity over the ground
  float r = 0;
  float bodyMass = 0;
  float share = 1;  // this wheel's part of what the body's wheels do together
  // Set by TyreFrame; CastGround fills everything above.
  Vector3 fwd, side;
  float vLong = 0, vLat = 0;
};

void WheelCollider::FreeSpin(float dt) {
  const float r = std::max(radius, 1e-3f);
  const float inertia = std::max(0.5f * mass * r * r, 1e-4f);
  grounded_ = false;
  compression_ = 0;
  float w = angularVelocity_ + motorTorque / inertia * dt;
  float slow = (std::fabs(brakeTorque) + wheelDampingRate) / inertia * dt;
  // Brake and damping stop the wheel at zero instead of reversing it. They act after the motor, so
  // a brake stronger than the motor holds a still wheel.
  w = std::fabs(w) <= slow ? 0.0f : w - std::copysign(slow, w);
  angularVelocity_ = w;
}

bool WheelCollider::CastGround(Rigidbody* rb, Contact& c) {
  PhysicsWorld& world = PhysicsWorld::Get();
  Transform* t = transform();
  c.body = rb->state_->body.get();
  c.r = std::max(radius, 1e-3f);
  c.rot = t->rotation();
  c.up = c.rot * Vector3::up();
  c.top = t->TransformPoint(center);
  float length = std::max(0.0f, suspensionDistance) + c.r;
  int mask = world.CollisionMask(gameObject()->layer) & Physics::DefaultRaycastLayers;
  if (!world.Raycast(c.top, -c.up, length, mask, QueryTriggerInteraction::Ignore, &c.ground,
                     c.body))
    return false;
  // With 0.3 of travel and radius 0.5 the ray is 0.8 long: ground at 0.6 compresses by 0.2, ground
  // at 0.4 is capped at 0.3.
  compression_ = std::clamp(length - c.ground.distance, 0.0f, std::max(0.0f, suspensionDistance));
  Vector3 base = c.top - c.up * (c.ground.distance);
  c.at = base + c.up * forceAppPointDistance;
  // Bullet takes both the velocity query and applyForce relative to the centre of mass, not the
  // object's origin.
  c.rel = ToBt(c.at) - c.body->getCenterOfMassPosition();
  c.v = FromBt(c.body->getVelocityInLocalPoint(c.rel));
  Rigidbody* groundBody = c.ground.rigidbody;
  // Measured against moving ground, so a platform carrying the vehicle causes no slip.
  if (groundBody && groundBody != rb) c.v -= groundBody->GetPointVelocity(c.ground.point);
  c.share = 1.0f / static_cast<float>(std::max(1, siblings_));
  c.bodyMass = rb->mass();
  return true;
}

float WheelCollider::SuspensionLoad(const Contact& c, float dt) {
  // Solved implicitly over the step: the spring sees where the body will be
  // at the end of it, which holds at any rate.
  Vector3 g = PhysicsWorld::Get().gravity();
  Vector3 n = c.ground.normal;
  float k = std::max(0.0f, suspensionSpring.spring);
  float damper = std::max(0.0f, suspensionSpring.damper);
  float target = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * suspensionDistance;
  sprungMass_ = c.bodyMass / static_cast<float>(std::max(1, siblings_));
  float preload = sprungMass_ * std::max(0.0f, -Vector3::Dot(g, n));
  float denomPoint = c.body->computeImpulseDenominator(ToBt(c.at), ToBt(n));
  // Every wheel of the body pushes at once; each solves for its share so the
  // sum does not overshoot (a stiff spring would otherwise ring in roll).
  float massAt = (denomPoint > 1e-9f ? 1.0f / denomPoint : c.bodyMass) * c.share;
  // The sprung mass carries its weight through the step as well, so the rest
  // point is the target whatever the step and the rate.
  float u = Vector3::Dot(c.v, n);
  // Solves load = preload + k * (compression - target) - kc * (u + dt * (load - preload) / massAt)
  // for the load, which appears on both sides. At the target with u = 0 this reduces to exactly
  // the preload.
  float kc = k * dt + damper;
  float load = (preload + k * (compression_ - target) - kc * u + kc * dt * preload / massAt) /
               (1 + kc * dt / massAt);
  // The spring only pushes; it can't pull the body down to the ground.
  return std::max(0.0f, load);
}

void WheelCollider::TyreFrame(Contact& c) const {
  Vector3 n = c.ground.normal;
  Vector3 fwd = c.rot * (Quaternion::Euler(0, steerAngle, 0) * Vector3::forward());
  fwd = (fwd - n * Vector3::Dot(fwd, n)).normalized();
  // The rolling direction lies along the normal and leaves nothing to project, so derive it from
  // the axle.
  if (fwd == Vector3::zero()) fwd = Vector3::Cross(c.rot * Vector3::right(), n).normalized();
  c.fwd = fwd;
  c.side = Vector3::Cross(n, fwd);
  c.vLong = Vector3::Dot(c.v, c.fwd);
  c.vLat = Vector3::Dot(c.v, c.side);
}

float WheelCollider::ForwardForce(const Contact& c, float load, float dt, float& forwardSlip,
                                  bool& spinning) const {
  // Brakes can stop the wheel but never reverse it.
  float denomLong = c.body->computeImpulseDenominator(ToBt(c.at), ToBt(c.fwd));
  float massLong = denomLong > 1e-9f ? 1.0f / denomLong : c.bodyMass;
  float drive = motorTorque / c.r;
  float brake = std::fabs(brakeTorque) / c.r;
  // With drive 200 and brake 500 the force may range from -300 to 700: a still wheel gets 0 and
  // holds, a fast one gets -300.
  float stopForce = massLong * c.vLong / dt * c.share;  // force that would stop the wheel
  float fLong = drive;
  if (brake > 0) {
    // Holding the wheel still takes the whole stopping force, drive included:
    // a brake stronger than the motor must win, not merely slow the creep.
    fLong = std::clamp(-stopForce, drive - brake, drive + brake);
  }
  float gripLong = forwardFriction.extremumValue * std::max(0.0f, forwardFriction.stiffness) * load;
  forwardSlip = 0;
  spinning = false;
  if (std::fabs(fLong) > gripLong) {
    spinning = true;
    // Past the peak the tyre slides on the lower asymptote grip. With load 3000 and the default
    // curve, a drive of 3600 exceeds 3000, so the force drops to 1500 and the slip is 0.2. The
    // curve's slip thresholds play no part here.
    float slide = forwardFriction.asymptoteValue * std::max(0.0f, forwardFriction.stiffness) * load;
    fLong = std::copysign(std::min(std::fabs(fLong), std::max(slide, 0.0f)), fLong);
    forwardSlip = std::copysign(
        std::min(1.0f, (std::fabs(drive) + brake) / std::max(gripLong, 1e-3f) - 1), fLong);
  }
  return fLong;
}

float WheelCollider::SidewaysForce(const Contact& c, float load, float dt) const {
  // In radians. The 0.5 floor keeps a tiny sideways drift at standstill from reading as a full 90
  // degree slip.
  float slipAngle = std::atan2(std::fabs(c.vLat), std::max(std::fabs(c.vLong), 0.5f));
  float gripLat = sidewaysFriction.Evaluate(slipAngle) * load;
  float denomLat = c.body->computeImpulseDenominator(ToBt(c.at), ToBt(c.side));
  float massLat = denomLat > 1e-9f ? 1.0f / denomLat : c.bodyMass;
  // Capped at this wheel's share of the force that ends the slide within the step, so grip doesn't
  // throw the body back the other way.
  return std::clamp(-massLat * c.vLat / dt * c.share, -gripLat, gripLat);
}

void WheelCollider::Simulate(float dt) {
  Rigidbody* rb = Body();
  if (!rb || rb->isKinematic()) {
    FreeSpin(dt);
    return;
  }
  btRigidBody* body = rb->state_->body.get();
  if (!body->isActive()) {
    if (motorTorque == 0 && steerAngle == 0) return;  // resting; keep the last contact
    // Bullet's applyForce does not wake a sleeping body by itself.
    body->activate(true);
  }
  Contact c;
  if (!CastGround(rb, c)) {
    FreeSpin(dt);
    return;
  }
  grounded_ = true;
  float load = SuspensionLoad(c, dt);
  TyreFrame(c);
  float forwardSlip = 0;
  bool spinning = false;
  float fLong = ForwardForce(c, load, dt, forwardSlip, spinning);
  float fLat = SidewaysForce(c, load, dt);

  Vector3 n = c.ground.normal;
  Vector3 force = n * load + c.fwd * fLong + c.side * fLat;
  body->applyForce(ToBt(force), c.rel);
  Rigidbody* groundBody = c.ground.rigidbody;
  // Dynamic ground takes the equal and opposite push.
  if (groundBody && groundBody != rb && !groundBody->isKinematic())
    groundBody->AddForceAtPosition(-force, c.ground.point);

  // The wheel rolls with the ground unless the tyre lets go.
  float drive = motorTorque / c.r;
  float brake = std::fabs(brakeTorque) / c.r;
  float rolling = c.vLong / c.r;
  // Brakes that beat the drive lock the sliding wheel; otherwise it turns up to 10 rad/s off the
  // rolling speed, towards the drive.
  if (spinning && brake > std::fabs(drive))
    angularVelocity_ = 0;
  else if (spinning)
    angularVelocity_ = rolling + std::copysign(std::fabs(forwardSlip) * 10.0f, drive);
  else
    angularVelocity_ = rolling;

  hit_.point = c.ground.point;
  hit_.normal = n;
  hit_.forwardDir = c.fwd;
  hit_.sidewaysDir = c.side;
  hit_.force = load;
  hit_.forwardForce = fLong;
  hit_.sidewaysForce = fLat;
  hit_.forwardSlip = spinning ? forwardSlip : 0;
  // A ratio from -1 to 1, not the slip angle SidewaysForce uses: 1 m/s across and 3 along gives
  // 0.25.
  hit_.sidewaysSlip = c.vLat / std::max(std::fabs(c.vLong) + std::fabs(c.vLat), 1e-3f);
  hit_.collider = c.ground.collider;
}

void WheelCollider::AfterStep(float dt) {
  // Wrapping keeps the angle small, so it doesn't lose float precision on long drives.
  spin_ = std::fmod(spin_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
  rpm_ = angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

}  // namespace engine
