#pragma once

// The world's Bullet objects and bookkeeping. They stay out of
// PhysicsWorld.h so nothing above the engine sees a bt type; only the
// sources that implement the world include this.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/State.h"

namespace engine {
namespace detail {

inline bool StaticOrKinematic(const ObjectInfo* i) {
  return i->isStatic || (i->body && i->body->isKinematic());
}

struct OverlapFilter : btOverlapFilterCallback {
  const PhysicsWorld* owner = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->empty || b->empty) return false;
    if (a->body && a->body == b->body) return false;
    if (a->isStatic && b->isStatic) return false;
    if (owner->GetIgnoreLayerCollision(a->layer, b->layer)) return false;
    if (a->isTrigger || b->isTrigger) return true;
    // A character moves itself by sweeps; only dynamic bodies bump into it.
    if (a->isCharacter || b->isCharacter) {
      const ObjectInfo* other = a->isCharacter ? b : a;
      return !StaticOrKinematic(other) && !other->isCharacter;
    }
    return !(StaticOrKinematic(a) && StaticOrKinematic(b));
  }
};

// The broadphase keeps a pair it already holds when a layer changes or a
// layer pair is ignored anew; asking again before every narrow phase makes
// the change hold at once, even for two bodies already touching.
struct LayerDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  const PhysicsWorld* owner = nullptr;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (owner && ia && ib && owner->GetIgnoreLayerCollision(ia->layer, ib->layer)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct PairKey {
  uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct ContactPair {
  Ref<Collider> a, b;
  Collider* rawA = nullptr;
  Collider* rawB = nullptr;
  bool trigger = false;
  bool delivered = false;
  uint64_t seen = 0, entered = 0;
  std::vector<ContactPoint> contacts;  // as seen from a
  Vector3 relativeVelocity;            // of b relative to a
  Vector3 impulse;
};

}  // namespace detail

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  detail::LayerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  detail::OverlapFilter filter;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<Collider*> syncing;  // SyncColliders' snapshot of `colliders`
  bool syncingBusy = false;
  std::vector<WheelCollider*> wheels;
  std::vector<Joint*> joints;
  std::map<detail::PairKey, detail::ContactPair> pairs;
  uint64_t stepId = 0;

  void WakeAround(const btCollisionObject* o) {
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    for (Rigidbody* b : bodies) {
      btRigidBody* rb = b->state_->body.get();
      btVector3 blo, bhi;
      rb->getAabb(blo, bhi);
      if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) rb->activate(true);
    }
  }
};

}  // namespace engine
