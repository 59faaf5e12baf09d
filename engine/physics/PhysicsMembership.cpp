/*
 * Adds colliders, bodies, wheels and joints to the physics world and takes them out again. A solid
 * collider under a rigid body becomes a child of that body's compound shape, while triggers,
 * characters and colliders without a body get a collision object of their own. When a body comes
 * or goes, its colliders are unplaced and placed again so that this choice is made afresh.
 * RefreshBody then recomputes the centre of mass, inertia and compound. Bullet holds raw pointers
 * throughout, so things are detached before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Joint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ObjectInfo;
using detail::ToBt;

namespace {

template <class T>
void Erase(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->state_->registered) return;
  Place(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  Unplace(c);
}

void PhysicsWorld::Place(Collider* c) {
  auto& s = *c->state_;
  Transform* t = c->transform();
  Vector3 sc = t->lossyScale();
  // Mirrored objects have negative scale; shapes are built from the magnitude.
  s.scale = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
  s.key = c->shapeKey();
  s.dataVersion = c->shapeDataVersion_;
  s.layer = c->gameObject()->layer;
  s.trigger = c->isTrigger;
  s.offset = {};
  s.shape = c->BuildShape(s.scale, s.offset);
  // Registered even without a shape, so that Unplace can still take it off the list.
  s.registered = true;
  impl_->colliders.push_back(c);
  if (!s.shape) return;
  s.shape->setUserPointer(c);

  Rigidbody* body = nullptr;
  for (Transform* p = t; p; p = p->parent())
    if (auto* rb = p->gameObject()->GetComponent<Rigidbody>()) {
      // The search ends at the nearest Rigidbody even if it is not in the world yet. The collider
      // then stands alone until AddBody places it again.
      if (rb->state_->inWorld) body = rb;
      break;
    }
  bool character = dynamic_cast<CharacterController*>(c) != nullptr;
  s.body = body;
  s.info = ObjectInfo{c, body, s.layer, body == nullptr && !character, s.trigger, character};

  if (body && !s.trigger && !character) {
    s.info.collider = nullptr;
    Transform* bt = body->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    // The pose relative to the body, in the body's axes. RefreshBody uses it to position the shape
    // within the compound.
    s.localPosition = inv * (t->position() - bt->position());
    s.localRotation = inv * t->rotation();
    s.poseVersion = detail::ChainVersion(t, bt);
    body->state_->children.push_back(c);
    RefreshBody(body);
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = s.object.get();
  o->setCollisionShape(s.shape.get());
  o->setUserPointer(&s.info);
  int flags = 0;
  // Contacts are still generated, which the trigger events rely on, but the solver does not push.
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.info.isStatic)
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  else
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  o->setCollisionFlags(flags);
  o->setFriction(0.6f);
  // Static objects count as asleep, as Bullet's own static bodies do: a
  // resting body beside them then costs nothing.
  o->setActivationState(s.info.isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  Quaternion r = t->rotation();
  o->setWorldTransform(ToBt(t->position() + r * s.offset, r));
  s.poseVersion = detail::ChainVersion(t, nullptr);
  impl_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
  // Riders are not in the compound; this list is how RemoveBody finds them.
  if (body) body->state_->riders.push_back(c);
  impl_->WakeAround(o);
}

void PhysicsWorld::Unplace(Collider* c) {
  auto& s = *c->state_;
  if (!s.registered) return;
  // Marked first: an exit callback below may query the world or disable this
  // very collider, and must find it already on its way out.
  s.registered = false;
  EndContacts(c);
  if (s.object) {
    impl_->world.removeCollisionObject(s.object.get());
    impl_->WakeAround(s.object.get());
    if (s.body) Erase(s.body->state_->riders, c);
    s.object.reset();
  } else if (s.body) {
    Erase(s.body->state_->children, c);
    // Rebuilds the compound without this shape, which must happen before the shape is freed below.
    RefreshBody(s.body);
  }
  s.shape.reset();
  s.body = nullptr;
  s.registered = false;
  Erase(impl_->colliders, c);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  auto& bs = *b->state_;
  if (bs.inWorld) return;
  bs.compound = std::make_unique<btCompoundShape>(true);
  // A Bullet body needs some shape, so this tiny sphere stands in while there are no colliders.
  bs.placeholder = std::make_unique<btSphereShape>(0.01f);
  btRigidBody::btRigidBodyConstructionInfo ci(b->mass_, nullptr, bs.placeholder.get(),
                                              ToBt(b->inertia_));
  ci.m_friction = 0.6f;
  ci.m_restitution = 0;
  ci.m_linearSleepingThreshold = 0.1f;
  ci.m_angularSleepingThreshold = 0.1f;
  bs.body = std::make_unique<btRigidBody>(ci);
  bs.info = ObjectInfo{nullptr, b, b->gameObject()->layer, false, false, false};
  bs.body->setUserPointer(&bs.info);
  bs.inWorld = true;
  // No centre has been applied yet, so the body's frame starts out equal to the object's pose.
  bs.appliedCenter = {};
  Transform* t = b->transform();
  b->current_ = b->previous_ = {t->position(), t->rotation()};
  bs.body->setWorldTransform(ToBt(t->position(), t->rotation()));
  bs.body->setInterpolationWorldTransform(bs.body->getWorldTransform());
  // Set before the body is added, because adding it gives it the world's gravity unless this flag
  // is present.
  if (!b->useGravity_) bs.body->setFlags(bs.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  impl_->world.addRigidBody(bs.body.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
  impl_->bodies.push_back(b);
  // Colliders below that were static (or rode a body further up) join it.
  for (Collider* c : b->GetComponentsInChildren<Collider>()) {
    if (!c->state_->registered) continue;
    Rigidbody* nearest = nullptr;
    for (Transform* p = c->transform(); p; p = p->parent())
      if ((nearest = p->gameObject()->GetComponent<Rigidbody>())) break;
    // Only colliders whose nearest body is this one move over. One that belonged to a body higher
    // up is taken from it.
    if (nearest == b && c->state_->body != b) {
      Unplace(c);
      Place(c);
    }
  }
  RefreshBody(b);
  b->ApplyFlags();
  b->ApplyFactors();
  // Brings back the velocities RemoveBody saved, so a body that leaves and returns keeps its
  // motion.
  bs.body->setLinearVelocity(ToBt(b->velocity_));
  bs.body->setAngularVelocity(ToBt(b->angularVelocity_));
  bs.transformVersion = detail::PoseVersion(b);
  JointsChanged(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  auto& bs = *b->state_;
  if (!bs.inWorld) return;
  b->velocity_ = FromBt(bs.body->getLinearVelocity());
  b->angularVelocity_ = FromBt(bs.body->getAngularVelocity());
  // Constraints refer to their bodies by raw pointer, so they go first. This drops every joint's
  // constraint, not just this body's, but the joints stay registered and can be built again.
  for (Joint* j : impl_->joints)
    j->DestroyConstraint();
  // A copy, because Unplace removes entries from both lists as it goes.
  std::vector<Collider*> attached = bs.children;
  attached.insert(attached.end(), bs.riders.begin(), bs.riders.end());
  for (Collider* c : attached)
    Unplace(c);
  impl_->world.removeRigidBody(bs.body.get());
  Erase(impl_->bodies, b);
  impl_->WakeAround(bs.body.get());
  // Cleared before the colliders are placed again, so that Place does not attach them to this
  // body.
  bs.inWorld = false;
  bs.body.reset();
  bs.compound.reset();
  bs.placeholder.reset();
  for (Collider* c : attached)
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyQueued()) Place(c);
}

// Recomputes a body from its current child colliders. Bullet puts a body's origin at its centre of
// mass, so a new centre shifts the body's frame and every child's local position, while the object
// itself must stay where it is.
void PhysicsWorld::RefreshBody(Rigidbody* b) {
  auto& bs = *b->state_;
  if (!bs.inWorld) return;
  btRigidBody* rb = bs.body.get();
  // Object pose from the body's current centre-of-mass frame.
  btTransform com = rb->getWorldTransform();
  btTransform object = com * btTransform(btQuaternion::getIdentity(), -ToBt(bs.appliedCenter));

  // Centre and inertia from the colliders, each weighted by its volume.
  struct Part {
    btCollisionShape* shape;
    btTransform local;
    float volume;
  };
  std::vector<Part> parts;
  float total = 0;
  btVector3 centroid(0, 0, 0);
  for (Collider* c : bs.children) {
    auto& s = *c->state_;
    btTransform local(ToBt(s.localRotation), ToBt(s.localPosition + s.localRotation * s.offset));
    btVector3 lo, hi;
    s.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The volume is that of the bounding box. The floor keeps a flat shape from weighing nothing
    // and the total from being zero.
    float v = std::max(1e-6f, e.x() * e.y() * e.z());
    parts.push_back({s.shape.get(), local, v});
    total += v;
    centroid += local.getOrigin() * v;
  }
  // Volumes 1 at x = 0 and 3 at x = 4 give a centre at x = 12 / 4 = 3.
  bs.autoCenterOfMass = total > 0 ? FromBt(centroid / total) : Vector3{};
  Vector3 center = b->centerOfMass();
  btVector3 inertia(0, 0, 0);
  for (Part& p : parts) {
    float m = b->mass_ * p.volume / total;
    btVector3 li;
    p.shape->calculateLocalInertia(m, li);
    btVector3 d = p.local.getOrigin() - ToBt(center);
    // The parallel axis rule. In the example above with a mass of 8, the parts weigh 2 and 6 at
    // distances 3 and 1, which adds 2 * 9 + 6 * 1 = 24 about y and z.
    inertia += li + btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                              d.x() * d.x() + d.y() * d.y()) *
                        m;
  }
  bs.autoInertia = parts.empty() ? Vector3{1, 1, 1} : FromBt(inertia);

  btCollisionShape* current = rb->getCollisionShape();
  // With the same shapes in the same order, moving the children is enough, and the compound and
  // its cached pairs are kept.
  bool sameChildren = current == bs.compound.get() &&
                      bs.compound->getNumChildShapes() == static_cast<int>(parts.size());
  for (size_t i = 0; sameChildren && i < parts.size(); ++i)
    sameChildren = bs.compound->getChildShape(static_cast<int>(i)) == parts[i].shape;
  if (sameChildren) {
    for (size_t i = 0; i < parts.size(); ++i) {
      btTransform local = parts[i].local;
      local.setOrigin(local.getOrigin() - ToBt(center));
      // Only the last child asks for the compound's bounds to be recomputed.
      bs.compound->updateChildTransform(static_cast<int>(i), local, i + 1 == parts.size());
    }
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Part& p : parts) {
      btTransform local = p.local;
      local.setOrigin(local.getOrigin() - ToBt(center));
      compound->addChildShape(local, p.shape);
    }
    // Cached pair algorithms know the old shape; let them be made afresh.
    if (rb->getBroadphaseHandle())
      impl_->world.getPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                       &impl_->dispatcher);
    // The body is switched to the new shape before the next line frees the old compound.
    rb->setCollisionShape(parts.empty() ? bs.placeholder.get() : compound.get());
    bs.compound = std::move(compound);
    bs.info.collider = nullptr;
  }
  bs.info.empty = parts.empty();
  btTransform newCom = object * btTransform(btQuaternion::getIdentity(), ToBt(center));
  bool moved = center != bs.appliedCenter;
  bs.appliedCenter = center;
  btTransform interp = rb->getInterpolationWorldTransform();
  rb->setWorldTransform(newCom);
  // Moves the interpolation pose by the same local shift, so the new centre does not show up as
  // motion.
  rb->setInterpolationWorldTransform(interp * com.inverse() * newCom);
  b->ApplyMassProperties();
  if (rb->getBroadphaseHandle()) impl_->world.updateSingleAabb(rb);
  rb->activate(true);
  // Joint frames were measured from the old centre, so those constraints have to be rebuilt.
  if (moved) JointsChanged(b);
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), w) == impl_->wheels.end())
    impl_->wheels.push_back(w);
}
void PhysicsWorld::RemoveWheel(WheelCollider* w) {
  Erase(impl_->wheels, w);
}

void PhysicsWorld::AddJoint(Joint* j) {
  if (std::find(impl_->joints.begin(), impl_->joints.end(), j) == impl_->joints.end())
    impl_->joints.push_back(j);
}
// The constraint goes first, while the joint is still listed and its bodies are still known.
void PhysicsWorld::RemoveJoint(Joint* j) {
  j->DestroyConstraint();
  Erase(impl_->joints, j);
}
// Drops only the constraints; the joints stay listed, ready for CreateConstraint to build them
// again.
void PhysicsWorld::JointsChanged(Rigidbody* b) {
  for (Joint* j : impl_->joints)
    if (j->Involves(b)) j->DestroyConstraint();
}

}  // namespace engine
