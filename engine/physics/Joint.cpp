/*
 * Turns joint settings into Bullet constraints between two bodies, or between one body and the
 * world. Enabling a joint only registers it; CreateConstraint later checks that the bodies are in
 * the world, works out one shared frame at the anchor and passes it to the subclass's Build. The
 * constraint holds raw references to the bodies, so it has to be destroyed before either body
 * goes. A joint that CheckBreak breaks stays without a constraint until it is enabled again.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/State.h"

namespace engine {

using detail::ToBt;

struct Joint::Frames {
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;  // the fixed body for a joint to the world
  btTransform frameA, frameB;
  btVector3 axisA;  // the joint axis in a's frame
};

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnEnable() {
  broken_ = false;
  PhysicsWorld::Get().AddJoint(this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}

// Matches the bodies the live constraint was built with as well as those the settings name now,
// because connectedBody may have been reassigned since the build.
bool Joint::Involves(const Rigidbody* b) const {
  return b &&
         (b == bodyA_ || b == bodyB_ || b == GetComponent<Rigidbody>() || b == connectedBody.get());
}

namespace {

// A frame at `origin` whose first column is `primary` and second as near to
// `secondary` as it can be.
btMatrix3x3 Basis(btVector3 primary, btVector3 secondary) {
  primary = primary.length2() > 1e-12f ? primary.normalized() : btVector3(1, 0, 0);
  // Removes the part of secondary that lies along primary: with primary (1,0,0), a secondary of
  // (1,1,0) becomes (0,1,0).
  secondary -= primary * primary.dot(secondary);
  // Nothing is left when the two were parallel, so a world axis well away from primary takes its
  // place.
  if (secondary.length2() < 1e-8f) {
    btVector3 any = std::fabs(primary.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
    secondary = any - primary * primary.dot(any);
  }
  secondary.normalize();
  btVector3 third = primary.cross(secondary);
  // The matrix constructor takes its values row by row, so the three axes are interleaved to end
  // up as columns.
  return btMatrix3x3(primary.x(), secondary.x(), third.x(), primary.y(), secondary.y(), third.y(),
                     primary.z(), secondary.z(), third.z());
}

// An axis of up is given up again here; Basis then finds the two parallel and falls back to x.
Vector3 SecondaryOf(const Joint* j) {
  if (auto* c = dynamic_cast<const CharacterJoint*>(j)) return c->swingAxis;
  return Vector3::Cross(j->axis, Vector3::forward()).sqrMagnitude() > 1e-6f ? Vector3::up()
                                                                            : Vector3::right();
}

}  // namespace

void Joint::CreateConstraint() {
  if (constraint_ || broken_) return;
  Rigidbody* a = GetComponent<Rigidbody>();
  Rigidbody* b = connectedBody.get();
  // Returning with no constraint leaves the joint free to be tried again on a later call.
  if (!a || !a->state_->inWorld) return;
  if (b && !b->state_->inWorld) return;
  if (a == b) return;
  Transform* t = transform();
  Quaternion r = t->rotation();
  btVector3 origin = ToBt(t->TransformPoint(anchor));
  btVector3 primary = ToBt(r * axis);
  btVector3 secondary = ToBt(r * SecondaryOf(this));
  btTransform world(Basis(primary, secondary), origin);
  Frames f;
  f.a = a->state_->body.get();
  f.b = b ? b->state_->body.get() : &btTypedConstraint::getFixedBody();
  // Both frames describe the same world frame, so the pose at this moment becomes the joint's rest
  // pose. They are relative to the centre-of-mass frame, which is why a moved centre calls for a
  // rebuild.
  f.frameA = f.a->getWorldTransform().inverse() * world;
  f.frameB = b ? f.b->getWorldTransform().inverse() * world : world;
  f.axisA = f.a->getWorldTransform().getBasis().transpose() * primary;
  constraint_ = Build(f);
  if (!constraint_) return;
  constraint_->setUserConstraintPtr(this);
  bodyA_ = a;
  bodyB_ = b;
  // Feedback is requested only here, so CheckBreak does nothing for a joint built while both
  // limits were infinite.
  if (std::isfinite(breakForce) || std::isfinite(breakTorque)) {
    if (!feedback_) feedback_ = std::make_unique<btJointFeedback>();
    constraint_->setJointFeedback(feedback_.get());
    constraint_->enableFeedback(true);
  }
  // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
  PhysicsWorld::Get().bt()->addConstraint(constraint_.get(), !enableCollision);
  f.a->activate(true);
  if (b) f.b->activate(true);
}

void Joint::DestroyConstraint() {
  if (!constraint_) return;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->bt()->removeConstraint(constraint_.get());
  constraint_.reset();
  bodyA_ = bodyB_ = nullptr;
}

void Joint::CheckBreak(float dt) {
  if (!constraint_ || !constraint_->needsFeedback()) return;
  const btJointFeedback* fb = constraint_->getJointFeedback();
  if (!fb) return;
  // Bullet has already divided these by the time step, so they compare directly with the limits.
  float force = fb->m_appliedForceBodyA.length();
  float torque = fb->m_appliedTorqueBodyA.length();
  if (force > breakForce || torque > breakTorque) {
    DestroyConstraint();
    broken_ = true;
  }
}

std::unique_ptr<btTypedConstraint> FixedJoint::Build(const Frames& f) const {
  return std::make_unique<btFixedConstraint>(*f.a, *f.b, f.frameA, f.frameB);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(const Frames& f) const {
  // Bullet hinges turn about the frame's third axis; ours turn about the first.
  btMatrix3x3 toZ(0, 0, 1, 0, 1, 0, -1, 0, 0);  // columns: -z, y, x
  btTransform a(f.frameA.getBasis() * toZ, f.frameA.getOrigin());
  btTransform b(f.frameB.getBasis() * toZ, f.frameB.getOrigin());
  auto hinge = std::make_unique<btHingeConstraint>(*f.a, *f.b, a, b, false);
  if (useLimits) {
    // Sorting accepts limits given in either order: 45 and -30 give a range from -30 to 45
    // degrees.
    float lo = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
    float hi = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
    hinge->setLimit(lo, hi);
  }
  return hinge;
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(const Frames& f) const {
  // The cone's twist is symmetric: centre it between the two twist limits.
  float lo = std::min(lowTwistLimit.limit, highTwistLimit.limit);
  float hi = std::max(lowTwistLimit.limit, highTwistLimit.limit);
  // With limits of -20 and 70 degrees the middle is 25, and the twist span passed below is 45 to
  // each side.
  float mid = (lo + hi) * 0.5f * Mathf::Deg2Rad;
  btTransform b = f.frameB * btTransform(btQuaternion(btVector3(1, 0, 0), mid));
  auto cone = std::make_unique<btConeTwistConstraint>(*f.a, *f.b, f.frameA, b);
  auto span = [](float deg) { return std::clamp(std::fabs(deg), 0.5f, 177.0f) * Mathf::Deg2Rad; };
  // Bullet's first swing span is about the frame's third axis, so swing2Limit goes first.
  cone->setLimit(span(swing2Limit.limit), span(swing1Limit.limit), span((hi - lo) * 0.5f));
  return cone;
}

}  // namespace engine
