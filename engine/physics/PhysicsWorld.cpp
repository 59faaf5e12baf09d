#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/State.h"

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

using detail::FromBt;
using detail::InfoOf;
using detail::ObjectInfo;
using detail::ToBt;

namespace {

// Contacts closer than this count as touching. Triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kTriggerDistance = 0.0f;
// An unbounded query is cut to this, far beyond any level.
constexpr float kMaxRay = 1e5f;

bool StaticOrKinematic(const ObjectInfo* i) {
  return i->isStatic || (i->body && i->body->isKinematic());
}

struct Filter : btOverlapFilterCallback {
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

struct PairKey {
  uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct Pair {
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

Vector3 PointVelocity(const btVector3& lin, const btVector3& ang, const btRigidBody* body,
                      const btVector3& p) {
  if (!body) return {};
  return FromBt(lin + ang.cross(p - body->getCenterOfMassPosition()));
}

template <class Cb>
bool ConvexNeeds(const Cb& cb, btBroadphaseProxy* proxy) {
  auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (o == cb.ignore) return false;
  ObjectInfo* info = InfoOf(o);
  if (!info) return false;
  if (info->isTrigger && !cb.triggers) return false;
  return true;
}

// Filters hits by the collider actually hit (a compound's child has its own
// layer) and remembers which one it was.
struct HitFilter {
  int mask = ~0;
  bool triggers = true;
  const btCollisionObject* ignore = nullptr;
  Collider* Accept(const btCollisionObject* o,
                   const btCollisionWorld::LocalShapeInfo* shape) const {
    if (o == ignore) return nullptr;
    auto* compound = dynamic_cast<const btCompoundShape*>(o->getCollisionShape());
    int child = compound && shape ? shape->m_triangleIndex : -1;
    Collider* c = detail::ColliderOf(o, child);
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    if (InfoOf(o)->isTrigger && !triggers) return nullptr;
    int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31 || !(mask & (1 << layer))) return nullptr;
    return c;
  }
};

// Bullet's default ray-versus-convex test gives up on long rays; the GJK one
// holds (and sees box edges rounded by their margin).
constexpr int kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

struct ClosestRay : btCollisionWorld::RayResultCallback, HitFilter {
  ClosestRay() { m_flags |= kRayFlags; }
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ConvexNeeds(*this, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = Accept(r.m_collisionObject, r.m_localShapeInfo);
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
};

struct AllRay : btCollisionWorld::RayResultCallback, HitFilter {
  struct Hit {
    float fraction;
    btVector3 normal;
    Collider* collider;
  };
  std::vector<Hit> hits;
  AllRay() { m_flags |= kRayFlags; }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ConvexNeeds(*this, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = Accept(r.m_collisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A mesh reports one hit per triangle; keep the nearest per collider.
    for (Hit& h : hits)
      if (h.collider == c) {
        if (r.m_hitFraction < h.fraction) h = {r.m_hitFraction, n, c};
        return m_closestHitFraction;
      }
    hits.push_back({r.m_hitFraction, n, c});
    return m_closestHitFraction;
  }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback, HitFilter {
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0}, point{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ConvexNeeds(*this, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    Collider* c = Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    return m_closestHitFraction;
  }
};

void FillHit(RaycastHit* hit, Collider* c, const Vector3& point, const btVector3& normal,
             float distance) {
  if (!hit) return;
  hit->point = point;
  btVector3 n = normal.length2() > 0 ? normal.normalized() : btVector3(0, 1, 0);
  hit->normal = FromBt(n);
  hit->distance = distance;
  hit->collider = c;
  hit->rigidbody = c->attachedRigidbody();
  hit->transform = hit->rigidbody ? hit->rigidbody->transform() : c->transform();
}

template <class T>
void Erase(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<WheelCollider*> wheels;
  std::vector<Joint*> joints;
  std::map<PairKey, Pair> pairs;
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

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->filter.owner = this;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(ToBt(gravity_));
  // Fixed steps are already fixed: no internal interpolation or splitting.
  impl_->world.setSynchronizeAllMotionStates(false);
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

// ---------------------------------------------------------------- membership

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
  s.scale = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
  s.key = c->shapeKey();
  s.dataVersion = c->shapeDataVersion_;
  s.layer = c->gameObject()->layer;
  s.trigger = c->isTrigger;
  s.offset = {};
  s.shape = c->BuildShape(s.scale, s.offset);
  s.registered = true;
  impl_->colliders.push_back(c);
  if (!s.shape) return;
  s.shape->setUserPointer(c);

  Rigidbody* body = nullptr;
  for (Transform* p = t; p; p = p->parent())
    if (auto* rb = p->gameObject()->GetComponent<Rigidbody>()) {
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
  bs.appliedCenter = {};
  Transform* t = b->transform();
  b->current_ = b->previous_ = {t->position(), t->rotation()};
  bs.body->setWorldTransform(ToBt(t->position(), t->rotation()));
  bs.body->setInterpolationWorldTransform(bs.body->getWorldTransform());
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
    if (nearest == b && c->state_->body != b) {
      Unplace(c);
      Place(c);
    }
  }
  RefreshBody(b);
  b->ApplyFlags();
  b->ApplyFactors();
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
  for (Joint* j : impl_->joints)
    j->DestroyConstraint();
  std::vector<Collider*> attached = bs.children;
  attached.insert(attached.end(), bs.riders.begin(), bs.riders.end());
  for (Collider* c : attached)
    Unplace(c);
  impl_->world.removeRigidBody(bs.body.get());
  Erase(impl_->bodies, b);
  impl_->WakeAround(bs.body.get());
  bs.inWorld = false;
  bs.body.reset();
  bs.compound.reset();
  bs.placeholder.reset();
  for (Collider* c : attached)
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyQueued()) Place(c);
}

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
    float v = std::max(1e-6f, e.x() * e.y() * e.z());
    parts.push_back({s.shape.get(), local, v});
    total += v;
    centroid += local.getOrigin() * v;
  }
  bs.autoCenterOfMass = total > 0 ? FromBt(centroid / total) : Vector3{};
  Vector3 center = b->centerOfMass();
  btVector3 inertia(0, 0, 0);
  for (Part& p : parts) {
    float m = b->mass_ * p.volume / total;
    btVector3 li;
    p.shape->calculateLocalInertia(m, li);
    btVector3 d = p.local.getOrigin() - ToBt(center);
    inertia += li + btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                              d.x() * d.x() + d.y() * d.y()) *
                        m;
  }
  bs.autoInertia = parts.empty() ? Vector3{1, 1, 1} : FromBt(inertia);

  btCollisionShape* current = rb->getCollisionShape();
  bool sameChildren = current == bs.compound.get() &&
                      bs.compound->getNumChildShapes() == static_cast<int>(parts.size());
  for (size_t i = 0; sameChildren && i < parts.size(); ++i)
    sameChildren = bs.compound->getChildShape(static_cast<int>(i)) == parts[i].shape;
  if (sameChildren) {
    for (size_t i = 0; i < parts.size(); ++i) {
      btTransform local = parts[i].local;
      local.setOrigin(local.getOrigin() - ToBt(center));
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
  rb->setInterpolationWorldTransform(interp * com.inverse() * newCom);
  b->ApplyMassProperties();
  if (rb->getBroadphaseHandle()) impl_->world.updateSingleAabb(rb);
  rb->activate(true);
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
void PhysicsWorld::RemoveJoint(Joint* j) {
  j->DestroyConstraint();
  Erase(impl_->joints, j);
}
void PhysicsWorld::JointsChanged(Rigidbody* b) {
  for (Joint* j : impl_->joints)
    if (j->Involves(b)) j->DestroyConstraint();
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep() {
  float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
  if (filtersDirty_) RefreshFilters();
  stepping_ = true;  // wheels query the world below; it is already in sync
  SyncColliders();
  SyncBodies(false);
  for (Joint* j : impl_->joints)
    j->CreateConstraint();
  ApplyDrag(dt);
  for (WheelCollider* w : impl_->wheels) {
    Rigidbody* b = w->Body();
    w->siblings_ = 0;
    for (WheelCollider* o : impl_->wheels)
      if (o->body_.get() == b) ++w->siblings_;
  }
  for (WheelCollider* w : impl_->wheels)
    w->Simulate(dt);
  impl_->world.stepSimulation(dt, 0, dt);
  stepping_ = false;
  for (WheelCollider* w : impl_->wheels)
    w->AfterStep(dt);
  WriteBack();
  for (Joint* j : std::vector<Joint*>(impl_->joints))
    j->CheckBreak(dt);
  CollectContacts();
}

void PhysicsWorld::SyncColliders() {
  std::vector<Collider*> all = impl_->colliders;
  for (Collider* c : all)
    SyncCollider(c);
}

void PhysicsWorld::SyncCollider(Collider* c) {
  auto& s = *c->state_;
  if (!s.registered) return;
  Transform* t = c->transform();
  bool rebuild = s.layer != c->gameObject()->layer || s.trigger != c->isTrigger ||
                 s.key != c->shapeKey() || s.dataVersion != c->shapeDataVersion_;
  const Transform* stop = s.object ? nullptr : (s.body ? s.body->transform() : nullptr);
  uint64_t version = detail::ChainVersion(t, stop);
  if (!rebuild && version != s.poseVersion) {
    Vector3 sc = t->lossyScale();
    rebuild = Vector3{std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)} != s.scale;
  }
  if (rebuild) {
    Unplace(c);
    Place(c);
    return;
  }
  if (version == s.poseVersion || !s.shape) return;
  s.poseVersion = version;
  if (s.object) {
    Quaternion r = t->rotation();
    s.object->setWorldTransform(ToBt(t->position() + r * s.offset, r));
    impl_->world.updateSingleAabb(s.object.get());
    if (s.info.isStatic) impl_->WakeAround(s.object.get());
  } else if (s.body) {
    Transform* bt = s.body->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    s.localPosition = inv * (t->position() - bt->position());
    s.localRotation = inv * t->rotation();
    RefreshBody(s.body);
  }
}

void PhysicsWorld::SyncBodies(bool teleportsOnly) {
  for (Rigidbody* b : impl_->bodies) {
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    Transform* t = b->transform();
    if (bs.info.layer != b->gameObject()->layer) {
      bs.info.layer = b->gameObject()->layer;
      impl_->world.getPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                       &impl_->dispatcher);
    }
    btVector3 com = ToBt(bs.appliedCenter);
    auto frame = [&](const Vector3& p, const Quaternion& r) {
      return ToBt(p, r) * btTransform(btQuaternion::getIdentity(), com);
    };
    if (detail::PoseVersion(b) != bs.transformVersion) {
      // Moved by game code: a teleport, velocity kept.
      btTransform x = frame(t->position(), t->rotation());
      rb->setWorldTransform(x);
      rb->setInterpolationWorldTransform(x);
      b->current_ = b->previous_ = {t->position(), t->rotation()};
      impl_->world.updateSingleAabb(rb);
      rb->activate(true);
      bs.transformVersion = detail::PoseVersion(b);
    }
    if (teleportsOnly) continue;
    if (b->hasMoveTarget_ || b->hasRotateTarget_) {
      Vector3 p = b->hasMoveTarget_ ? b->moveTarget_ : b->current_.position;
      Quaternion r = b->hasRotateTarget_ ? b->rotateTarget_ : b->current_.rotation;
      b->hasMoveTarget_ = b->hasRotateTarget_ = false;
      btTransform x = frame(p, r);
      rb->setWorldTransform(x);
      // Kinematic bodies keep the old interpolation pose, so Bullet reads the
      // move as a velocity and pushes what is in the way.
      if (!b->kinematic_) rb->setInterpolationWorldTransform(x);
      rb->activate(true);
      b->previous_ = b->current_;
      b->current_ = {p, r};
      t->SetPositionAndRotation(p, r);
      bs.transformVersion = detail::PoseVersion(b);
    } else if (b->kinematic_) {
      b->previous_ = b->current_;
    }
    if (b->sleepRequested_) {
      b->sleepRequested_ = false;
      if (!b->kinematic_) {
        rb->setLinearVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
        rb->setActivationState(ISLAND_SLEEPING);
      }
    }
  }
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (Rigidbody* b : impl_->bodies) {
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    if (b->kinematic_ || !rb->isActive()) {
      bs.preLinear = rb->getLinearVelocity();
      bs.preAngular = rb->getAngularVelocity();
      continue;
    }
    btVector3 v = rb->getLinearVelocity() / (1 + std::max(0.0f, b->drag) * dt);
    btVector3 w = rb->getAngularVelocity() / (1 + std::max(0.0f, b->angularDrag) * dt);
    float maxW = std::max(0.0f, b->maxAngularVelocity);
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    v *= rb->getLinearFactor();
    w *= rb->getAngularFactor();
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
    bs.preLinear = v + rb->getGravity() * dt * rb->getLinearFactor();
    bs.preAngular = w;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : impl_->bodies) {
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    if (b->kinematic_) continue;
    if (!rb->isActive()) {
      b->previous_ = b->current_;
      continue;
    }
    const btTransform& x = rb->getWorldTransform();
    Quaternion r = FromBt(x.getRotation());
    Vector3 p = FromBt(x.getOrigin()) - r * bs.appliedCenter;
    b->previous_ = b->current_;
    b->current_ = {p, r};
    Transform* t = b->transform();
    t->SetPositionAndRotation(p, r);
    bs.transformVersion = t->version();
  }
}

// ---------------------------------------------------------------- contacts

namespace {

struct Delivery {
  enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit } kind;
  Ref<Collider> self, other;
  Collision collision;  // as seen from self
};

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
  if (Rigidbody* rb = self->attachedRigidbody())
    if (rb->gameObject() != self->gameObject()) collect(rb->gameObject());
  for (Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    Collider* other = d.other.get();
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
void DeliverPair(const Pair& p, bool enter) {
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
  if (enter) {
    da.collision.contacts = p.contacts;
    da.collision.relativeVelocity = p.relativeVelocity;
    da.collision.impulse = p.impulse;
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
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    ObjectInfo* i0 = InfoOf(o0);
    ObjectInfo* i1 = InfoOf(o1);
    if (!i0 || !i1) continue;
    bool trigger = i0->isTrigger || i1->isTrigger;
    if (!trigger) {
      if (i0->isCharacter || i1->isCharacter) continue;
      if (StaticOrKinematic(i0) && StaticOrKinematic(i1)) continue;
    }
    float touch = trigger ? kTriggerDistance : kTouchDistance;
    const auto* r0 = btRigidBody::upcast(o0);
    const auto* r1 = btRigidBody::upcast(o1);
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > touch) continue;
      Collider* c0 = detail::ColliderOf(o0, pt.m_index0);
      Collider* c1 = detail::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool swap = c1->GetInstanceID() < c0->GetInstanceID();
      PairKey key = swap ? PairKey{c1->GetInstanceID(), c0->GetInstanceID()}
                         : PairKey{c0->GetInstanceID(), c1->GetInstanceID()};
      auto [it, fresh] = pairs.try_emplace(key);
      Pair& p = it->second;
      if (fresh) {
        p.rawA = swap ? c1 : c0;
        p.rawB = swap ? c0 : c1;
        p.a = Ref<Collider>(p.rawA);
        p.b = Ref<Collider>(p.rawB);
        p.trigger = trigger;
        p.entered = step;
      }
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
          p.relativeVelocity = swap ? v0 - v1 : v1 - v0;
        }
      }
      if (trigger || p.entered != step) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      ContactPoint cp;
      cp.point = FromBt(pt.getPositionWorldOnB());
      cp.normal = normal;
      cp.separation = pt.getDistance();
      cp.thisCollider = p.rawA;
      cp.otherCollider = p.rawB;
      p.contacts.push_back(cp);
      p.impulse += normal * pt.getAppliedImpulse();
    }
  }

  std::vector<PairKey> enters, exits, stays;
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
    Pair p = std::move(it->second);
    pairs.erase(it);
    if (p.delivered) DeliverPair(p, false);
  }
  for (const PairKey& key : enters) {
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    it->second.delivered = true;
    Pair copy = it->second;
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

void PhysicsWorld::EndContacts(Collider* c) {
  auto& pairs = impl_->pairs;
  std::vector<Pair> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.rawA == c || it->second.rawB == c) {
      if (it->second.delivered) ended.push_back(std::move(it->second));
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& p : ended)
    DeliverPair(p, false);
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::SyncForQuery() {
  // Inside the step everything is in place already.
  if (stepping_) return;
  SyncColliders();
  SyncBodies(true);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction q, RaycastHit* hit,
                           const btCollisionObject* ignore) {
  SyncForQuery();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
  float len = std::min(maxDistance, kMaxRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  ClosestRay cb;
  cb.mask = layerMask;
  cb.triggers = HitsTriggers(q);
  cb.ignore = ignore;
  impl_->world.rayTest(from, to, cb);
  if (!cb.collider) return false;
  float f = cb.m_closestHitFraction;
  FillHit(hit, cb.collider, origin + dir * (len * f), cb.normal, len * f);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
  SyncForQuery();
  std::vector<RaycastHit> out;
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return out;
  float len = std::min(maxDistance, kMaxRay);
  AllRay cb;
  cb.mask = layerMask;
  cb.triggers = HitsTriggers(q);
  impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * len), cb);
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const AllRay::Hit& a, const AllRay::Hit& b) { return a.fraction < b.fraction; });
  for (const AllRay::Hit& h : cb.hits) {
    RaycastHit r;
    FillHit(&r, h.collider, origin + dir * (len * h.fraction), h.normal, len * h.fraction);
    out.push_back(r);
  }
  return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction q,
                              RaycastHit* hit) {
  SyncForQuery();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
  float len = std::min(maxDistance, kMaxRay);
  btSphereShape sphere(radius);
  ClosestSweep cb;
  cb.mask = layerMask;
  cb.triggers = HitsTriggers(q);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  float f = cb.m_closestHitFraction;
  FillHit(hit, cb.collider, FromBt(cb.point), cb.normal, len * f);
  return true;
}

}  // namespace engine
