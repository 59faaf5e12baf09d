/*
 * Turns Bullet's contact points into enter, stay and exit events for behaviours. After a step,
 * CollectContacts folds the points into a map of collider pairs that lasts from step to step, and
 * sorts the pairs by when they were first and last seen. Only then does it send events, through
 * DeliverPair and Deliver, because callbacks may change the map. EndContacts closes the pairs of a
 * collider that is leaving the world, and the delivered flag matches each exit to an earlier
 * enter.
 */
#include "engine/physics/PhysicsWorld.h"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::ContactPair;
using detail::FromBt;
using detail::InfoOf;
using detail::ObjectInfo;
using detail::PairKey;
using detail::StaticOrKinematic;

namespace {

// Contacts closer than this count as touching. Triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kTriggerDistance = 0.0f;

// Linear velocity plus spin crossed with the arm from the centre of mass. The velocities are
// passed in because the body's own values have already been changed by the solver; no body means
// zero.
Vector3 PointVelocity(const btVector3& lin, const btVector3& ang, const btRigidBody* body,
                      const btVector3& p) {
  if (!body) return {};
  return FromBt(lin + ang.cross(p - body->getCenterOfMassPosition()));
}

struct Delivery {
  enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit } kind;
  Ref<Collider> self, other;
  Collision collision;  // as seen from self
};

// Sends one side's event to the behaviours on the collider's object and on its rigid body's
// object. The receivers are gathered first as Refs and checked again before each call, since a
// callback may destroy or disable the ones after it.
void Deliver(const Delivery& d) {
  Collider* self = d.self.get();
  if (!self || !d.other) return;
  std::vector<Ref<Behaviour>> receivers;
  auto collect = [&](GameObject* g) {
    if (!g || g->destroyQueued() || !g->activeInHierarchy()) return;
    for (Behaviour* b : g->GetComponents<Behaviour>())
      receivers.emplace_back(b);
  };
  collect(self->gameObject());
  // A collider on the same object as its body would otherwise be told twice.
  if (Rigidbody* rb = self->attachedRigidbody())
    if (rb->gameObject() != self->gameObject()) collect(rb->gameObject());
  for (Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    Collider* other = d.other.get();
    // An earlier receiver may have destroyed the other collider, which leaves nothing to report.
    if (!other) return;
    if (!b || !b->isActiveAndEnabled() || b->gameObject()->destroyQueued()) continue;
    switch (d.kind) {
      case Delivery::TriggerEnter:
        Engine::Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
        break;
      case Delivery::TriggerStay:
        Engine::Guard(b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
        break;
      case Delivery::TriggerExit:
        Engine::Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
        break;
      case Delivery::CollisionEnter:
        Engine::Guard(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(d.collision); });
        break;
      case Delivery::CollisionExit:
        Engine::Guard(b, "OnCollisionExit", [&] { b->OnCollisionExit(d.collision); });
        break;
    }
  }
}

Collision Describe(Collider* self, Collider* other) {
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = other->gameObject();
  c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
  return c;
}

// Both halves of a pair's event: a's view first, then b's.
void DeliverPair(const ContactPair& p, bool enter) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (!a || !b) return;
  if (p.trigger) {
    auto kind = enter ? Delivery::TriggerEnter : Delivery::TriggerExit;
    Deliver({kind, p.a, p.b, {}});
    Deliver({kind, p.b, p.a, {}});
    return;
  }
  auto kind = enter ? Delivery::CollisionEnter : Delivery::CollisionExit;
  Delivery da{kind, p.a, p.b, Describe(a, b)};
  Delivery db{kind, p.b, p.a, Describe(b, a)};
  // An exit carries no contacts, velocity or impulse; those fields keep their defaults.
  if (enter) {
    da.collision.contacts = p.contacts;
    da.collision.relativeVelocity = p.relativeVelocity;
    da.collision.impulse = p.impulse;
    // The stored contacts are from a's side, so b's copy swaps the colliders and flips the normal.
    for (ContactPoint cp : p.contacts) {
      std::swap(cp.thisCollider, cp.otherCollider);
      cp.normal = -cp.normal;
      db.collision.contacts.push_back(cp);
    }
    db.collision.relativeVelocity = -p.relativeVelocity;
    db.collision.impulse = -p.impulse;
  }
  Deliver(da);
  Deliver(db);
}

}  // namespace

void PhysicsWorld::CollectContacts() {
  uint64_t step = ++impl_->stepId;
  auto& pairs = impl_->pairs;
  int n = impl_->dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // A manifold lasts while the bounding boxes overlap, so it can exist with no points.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    ObjectInfo* i0 = InfoOf(o0);
    ObjectInfo* i1 = InfoOf(o1);
    if (!i0 || !i1) continue;
    bool trigger = i0->isTrigger || i1->isTrigger;
    // These filters apply to solid pairs only: a character or a kinematic body still sets off
    // triggers.
    if (!trigger) {
      if (i0->isCharacter || i1->isCharacter) continue;
      if (StaticOrKinematic(i0) && StaticOrKinematic(i1)) continue;
    }
    float touch = trigger ? kTriggerDistance : kTouchDistance;
    const auto* r0 = btRigidBody::upcast(o0);
    const auto* r1 = btRigidBody::upcast(o1);
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points that are still slightly apart. A gap of 0.005 counts as touching for
      // solids but not for a trigger.
      if (pt.getDistance() > touch) continue;
      Collider* c0 = detail::ColliderOf(o0, pt.m_index0);
      Collider* c1 = detail::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Ordering by id gives a pair the same key whichever body Bullet lists first: ids 9 and 4
      // become {4, 9}, with swap set.
      bool swap = c1->GetInstanceID() < c0->GetInstanceID();
      PairKey key = swap ? PairKey{c1->GetInstanceID(), c0->GetInstanceID()}
                         : PairKey{c0->GetInstanceID(), c1->GetInstanceID()};
      auto [it, fresh] = pairs.try_emplace(key);
      ContactPair& p = it->second;
      if (fresh) {
        p.rawA = swap ? c1 : c0;
        p.rawB = swap ? c0 : c1;
        p.a = Ref<Collider>(p.rawA);
        p.b = Ref<Collider>(p.rawB);
        p.trigger = trigger;
        p.entered = step;
      }
      // The first touching point of the step clears last step's data; further points, even from
      // another manifold, add to it.
      if (p.seen != step) {
        p.seen = step;
        p.contacts.clear();
        p.impulse = {};
        if (!trigger) {
          // Relative velocity at the first contact, before the solver.
          btVector3 at = pt.getPositionWorldOnB();
          Vector3 v0 = r0 ? PointVelocity(InfoOf(o0)->body->state_->preLinear,
                                          InfoOf(o0)->body->state_->preAngular, r0, at)
                          : Vector3{};
          Vector3 v1 = r1 ? PointVelocity(InfoOf(o1)->body->state_->preLinear,
                                          InfoOf(o1)->body->state_->preAngular, r1, at)
                          : Vector3{};
          // This is b's velocity minus a's. With swap set, a is c1, so the terms change places.
          p.relativeVelocity = swap ? v0 - v1 : v1 - v0;
        }
      }
      // Contact details are reported only on enter, so they are gathered only in the step that
      // created the pair.
      if (trigger || p.entered != step) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      // Unswapped, a belongs to body 0 and the normal already points towards it; swapped, it has
      // to be turned round.
      if (swap) normal = -normal;
      ContactPoint cp;
      cp.point = FromBt(pt.getPositionWorldOnB());
      cp.normal = normal;
      cp.separation = pt.getDistance();
      cp.thisCollider = p.rawA;
      cp.otherCollider = p.rawB;
      p.contacts.push_back(cp);
      // Sums the normal impulses over the points as a feels them; friction is not included.
      p.impulse += normal * pt.getAppliedImpulse();
    }
  }

  std::vector<PairKey> enters, exits, stays;
  // A trigger pair entered at step 7 and seen at step 9 is a stay in step 9. If step 10 does not
  // see it, it becomes an exit. A solid pair that goes on touching gets no event.
  for (auto& [key, p] : pairs) {
    if (p.seen != step)
      exits.push_back(key);
    else if (p.entered == step)
      enters.push_back(key);
    else if (p.trigger)
      stays.push_back(key);
  }
  // Events go out after the step; a callback may add or remove colliders,
  // so each pair is looked up again before it is delivered.
  for (const PairKey& key : exits) {
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    // Taken out of the map before delivery, so a callback that removes the collider cannot cause a
    // second exit through EndContacts.
    ContactPair p = std::move(it->second);
    pairs.erase(it);
    if (p.delivered) DeliverPair(p, false);
  }
  for (const PairKey& key : enters) {
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    // Set before the callbacks, so a collider removed during its own enter event still gets an
    // exit.
    it->second.delivered = true;
    // Delivery works on a copy because a callback may erase the entry.
    ContactPair copy = it->second;
    DeliverPair(copy, true);
  }
  for (const PairKey& key : stays) {
    auto it = pairs.find(key);
    if (it == pairs.end() || !it->second.delivered) continue;
    Ref<Collider> a = it->second.a, b = it->second.b;
    Deliver({Delivery::TriggerStay, a, b, {}});
    Deliver({Delivery::TriggerStay, b, a, {}});
  }
}

// Called while a collider is being removed. Its pairs all leave the map before any callback runs,
// so the loop's iterators stay valid and a nested call finds nothing to report twice.
void PhysicsWorld::EndContacts(Collider* c) {
  auto& pairs = impl_->pairs;
  std::vector<ContactPair> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.rawA == c || it->second.rawB == c) {
      if (it->second.delivered) ended.push_back(std::move(it->second));
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const ContactPair& p : ended)
    DeliverPair(p, false);
}

}  // namespace engine
