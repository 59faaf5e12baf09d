/*
 * The game-facing side of a Bullet rigid body: settings are held here and pushed into Bullet when
 * a body exists. The Bullet body lives in the shared state_, so methods check for it, and settings
 * made without one stay in the fields. Mass, centre and automatic inertia changes go through
 * PhysicsWorld::RefreshBody, while flags and constraints are applied directly. Move targets and
 * sleep requests are only noted, and take effect in PhysicsWorld::SyncBodies during the next fixed
 * step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/State.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
  // Uses Find, not Get, so that disabling a body during shutdown doesn't create a new world.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody::ApplyMassProperties() {
  btRigidBody* rb = state_->body.get();
  if (!rb) return;
  if (kinematic_) {
    // Zero mass means immovable to Bullet: contacts can't push a kinematic body. For the same
    // reason a dynamic body's mass is kept above zero below.
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    Vector3 i = inertiaTensor();
    rb->setMassProps(std::max(mass_, 1e-7f), ToBt(i));
  }
  rb->updateInertiaTensor();
}

// Turns the freeze flags into per-axis factors of 0 or 1 along the world axes. Current velocities
// are multiplied too, so a newly frozen axis stops at once instead of coasting.
void Rigidbody::ApplyFactors() {
  btRigidBody* rb = state_->body.get();
  if (!rb) return;
  auto f = [&](RigidbodyConstraints flag) { return Has(constraints_, flag) ? 0.0f : 1.0f; };
  btVector3 lin(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                f(RigidbodyConstraints::FreezePositionZ));
  btVector3 ang(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                f(RigidbodyConstraints::FreezeRotationZ));
  rb->setLinearFactor(lin);
  rb->setAngularFactor(ang);
  rb->setLinearVelocity(rb->getLinearVelocity() * lin);
  rb->setAngularVelocity(rb->getAngularVelocity() * ang);
}

void Rigidbody::ApplyFlags() {
  btRigidBody* rb = state_->body.get();
  if (!rb) return;
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  if (kinematic_) {
    // A kinematic body must not fall asleep, since game code may move it at any time.
    rb->setActivationState(DISABLE_DEACTIVATION);
    rb->setLinearVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  } else {
    // Has to be the forced call: Bullet ignores a plain setActivationState while the state is
    // DISABLE_DEACTIVATION, which a formerly kinematic body still has.
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
  int bflags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // Keeps Bullet from giving the body the world's gravity when that is set or the body is added.
  if (!useGravity_) bflags |= BT_DISABLE_WORLD_GRAVITY;
  rb->setFlags(bflags);
  rb->setGravity(useGravity_ ? ToBt(PhysicsWorld::Get().gravity()) : btVector3(0, 0, 0));
  // Comes after the gravity, because setMassProps works out the weight from the new mass and the
  // acceleration just set.
  ApplyMassProperties();
}

void Rigidbody::SetMass(float value) {
  mass_ = std::max(value, 1e-7f);
  if (PhysicsWorld* w = PhysicsWorld::Find(); w && state_->inWorld) w->RefreshBody(this);
}

Vector3 Rigidbody::velocity() const {
  return state_->body ? FromBt(state_->body->getLinearVelocity()) : velocity_;
}

// The field keeps the full value, but Bullet gets it with frozen axes removed, so velocity() may
// return less than was set. Setting zero doesn't wake a sleeping body.
void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (btRigidBody* rb = state_->body.get()) {
    rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
    if (v.sqrMagnitude() > 0) rb->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return state_->body ? FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (btRigidBody* rb = state_->body.get()) {
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    if (w.sqrMagnitude() > 0) rb->activate(true);
  }
}

Vector3 Rigidbody::centerOfMass() const {
  return customCenter_ ? centerOfMass_ : state_->autoCenterOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  customCenter_ = true;
  centerOfMass_ = local;
  if (PhysicsWorld* w = PhysicsWorld::Find(); w && state_->inWorld) w->RefreshBody(this);
}

void Rigidbody::ResetCenterOfMass() {
  customCenter_ = false;
  if (PhysicsWorld* w = PhysicsWorld::Find(); w && state_->inWorld) w->RefreshBody(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (state_->body) return FromBt(state_->body->getCenterOfMassPosition());
  return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::inertiaTensor() const {
  return customInertia_ ? inertia_ : state_->autoInertia;
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
  customInertia_ = true;
  inertia_ = {std::max(diagonal.x, 1e-7f), std::max(diagonal.y, 1e-7f),
              std::max(diagonal.z, 1e-7f)};
  // A given tensor doesn't depend on the colliders, so the compound needn't be rebuilt. Going back
  // to the automatic one does go through RefreshBody.
  ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
  customInertia_ = false;
  if (PhysicsWorld* w = PhysicsWorld::Find(); w && state_->inWorld) w->RefreshBody(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  ApplyFactors();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (kinematic_ == value) return;
  kinematic_ = value;
  // What counts as a move by game code changes with it (see PoseVersion).
  state_->transformVersion = ~0ull;
  if (btRigidBody* rb = state_->body.get()) {
    ApplyFlags();
    // Kinematic bodies pair with different things; ask the filter again.
    if (rb->getBroadphaseHandle())
      PhysicsWorld::Get().bt()->getPairCache()->cleanProxyFromPairs(
          rb->getBroadphaseHandle(), PhysicsWorld::Get().bt()->getDispatcher());
  }
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  ApplyFlags();
}

// A transform moved by game code since the last step is where the body will
// be teleported to, so it is the body's pose already.
Vector3 Rigidbody::position() const {
  bool fresh = state_->body && detail::PoseVersion(this) == state_->transformVersion;
  return fresh ? current_.position : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  bool fresh = state_->body && detail::PoseVersion(this) == state_->transformVersion;
  return fresh ? current_.rotation : transform()->rotation();
}

Pose Rigidbody::InterpolatedPose(float alpha) const {
  if (!state_->body) return {transform()->position(), transform()->rotation()};
  if (interpolation == RigidbodyInterpolation::None) return current_;
  // Alpha is how far drawing is between two steps: from x 9 to x 10 at 0.25 gives 9.25. Clamping
  // keeps it from running past the last known pose.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  return {Vector3::LerpUnclamped(previous_.position, current_.position, alpha),
          Quaternion::Slerp(previous_.rotation, current_.rotation, alpha)};
}

// Force and Acceleration add up in Bullet until the next step, while Impulse and VelocityChange
// alter the velocity at once. Does nothing without a Bullet body or on a kinematic one, and a zero
// force doesn't wake a sleeper.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* rb = state_->body.get();
  if (!rb || kinematic_ || force.sqrMagnitude() == 0) return;
  rb->activate(true);
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division by it: 2 on a mass of 80 is applied as a
      // force of 160.
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Written straight to the velocity, so the freeze factors must be applied by hand.
      rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* rb = state_->body.get();
  if (!rb || kinematic_ || torque.sqrMagnitude() == 0) return;
  rb->activate(true);
  btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the inertia, as their names say.
  btMatrix3x3 toWorld = rb->getWorldTransform().getBasis();
  Vector3 i = inertiaTensor();
  // The inertia is a diagonal in the body's own axes, so the vector is turned into them, scaled
  // and turned back. With inertia (2, 4, 6) and no rotation, (0, 3, 0) becomes a torque of (0, 12,
  // 0).
  auto timesInertia = [&](const btVector3& v) {
    btVector3 local = toWorld.transpose() * v;
    return toWorld * btVector3(local.x() * i.x, local.y() * i.y, local.z() * i.z);
  };
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb->applyTorque(timesInertia(t));
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* rb = state_->body.get();
  if (!rb || kinematic_ || force.sqrMagnitude() == 0) return;
  // Measured from the centre of mass, not the transform's position. A force of (0, 0, 10) at arm
  // (1, 0, 0) gives torque (0, -10, 0); one whose line passes through the centre gives none.
  Vector3 arm = position - FromBt(rb->getCenterOfMassPosition());
  AddForce(force, mode);
  AddTorque(Vector3::Cross(arm, force), mode == ForceMode::VelocityChange ? ForceMode::Impulse
                                        : mode == ForceMode::Acceleration ? ForceMode::Force
                                                                          : mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  btRigidBody* rb = state_->body.get();
  if (!rb) return velocity_;
  // Adds the part due to spin: turning at (0, 2, 0), a point 3 along x from the centre gains (0,
  // 0, -6). Without a Bullet body only the stored linear velocity is returned.
  return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
}

// Only records the target, so position() doesn't change yet and a second call before the step
// replaces the first. Position and rotation targets are separate; SyncBodies fills in a missing
// one from the current pose.
void Rigidbody::MovePosition(const Vector3& p) {
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
  hasRotateTarget_ = true;
  rotateTarget_ = r.normalized();
}

// A pending Sleep() doesn't show here until the step has applied it, and kinematic bodies report
// false.
bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = state_->body.get();
  return rb && !kinematic_ && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  sleepRequested_ = true;
}

void Rigidbody::WakeUp() {
  // Also cancels a Sleep() not yet applied, so whichever of the two was called last wins.
  sleepRequested_ = false;
  if (btRigidBody* rb = state_->body.get()) rb->activate(true);
}

}  // namespace engine
