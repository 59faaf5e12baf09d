#include "engine/physics/PhysicsWorld.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

namespace detail {

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  ObjectInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    return static_cast<Collider*>(shape->getUserPointer());  // a body's only collider
  auto* compound = static_cast<const btCompoundShape*>(shape);
  if (compound->getNumChildShapes() == 0) return nullptr;
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) childIndex = 0;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

uint64_t ChainVersion(const Transform* t, const Transform* stop) {
  // All the way up: the transform itself knows when anything above it moved.
  if (!stop) return t ? t->worldVersion() : 0;
  uint64_t sum = 0;
  for (; t && t != stop; t = t->parent())
    sum += t->version() + 1;
  return sum;
}

uint64_t PoseVersion(const Rigidbody* b) {
  const Transform* t = b->transform();
  return b->isKinematic() ? ChainVersion(t, nullptr) : t->version();
}

}  // namespace detail

using detail::ToBt;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->filter.owner = this;
  impl_->dispatcher.owner = this;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(ToBt(gravity_));
  // Fixed steps are already fixed: no internal interpolation or splitting.
  impl_->world.setSynchronizeAllMotionStates(false);
  // Only what moves needs a new box each step: whatever game code moves is
  // given one as it is taken in, so the track's pieces are left alone.
  impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; anything left is dropped from Bullet
  // before the world goes.
  for (Joint* j : std::vector<Joint*>(impl_->joints))
    RemoveJoint(j);
  for (Collider* c : std::vector<Collider*>(impl_->colliders))
    if (c->state_->object) impl_->world.removeCollisionObject(c->state_->object.get());
  for (Rigidbody* b : impl_->bodies)
    impl_->world.removeRigidBody(b->state_->body.get());
}

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld* PhysicsWorld::bt() {
  return &impl_->world;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  impl_->world.setGravity(ToBt(g));
  for (Rigidbody* b : impl_->bodies) {
    btRigidBody* rb = b->state_->body.get();
    rb->setGravity(b->useGravity() ? ToBt(g) : btVector3(0, 0, 0));
    rb->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  uint32_t ba = 1u << b, aa = 1u << a;
  ignoreMatrix_[a] = ignore ? (ignoreMatrix_[a] | ba) : (ignoreMatrix_[a] & ~ba);
  ignoreMatrix_[b] = ignore ? (ignoreMatrix_[b] | aa) : (ignoreMatrix_[b] & ~aa);
  filtersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoreMatrix_[a] >> b) & 1u;
}

int PhysicsWorld::CollisionMask(int layer) const {
  if (layer < 0 || layer > 31) return ~0;
  return static_cast<int>(~ignoreMatrix_[layer]);
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                 : q == QueryTriggerInteraction::Collide;
}

void PhysicsWorld::RefreshFilters() {
  filtersDirty_ = false;
  btCollisionObjectArray& all = impl_->world.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    // Drop cached pairs so the broadphase asks the filter again.
    impl_->world.getPairCache()->cleanProxyFromPairs(all[i]->getBroadphaseHandle(),
                                                     &impl_->dispatcher);
    all[i]->activate(true);
  }
}

}  // namespace engine
