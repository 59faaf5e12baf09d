/*
 * Answers ray and sphere queries against the Bullet world. A query first brings in the pending
 * changes it could see through SyncForQuery, then hands Bullet a callback object that holds the
 * filter settings and collects hits. Bullet asks the callback twice: needsCollision rejects whole
 * objects cheaply, and addSingleResult then resolves the collider actually hit and applies layer
 * and enabled checks. Hits are kept as fractions of the cast length, and FillHit receives them
 * turned back into distances, with points in world space.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::InfoOf;
using detail::ObjectInfo;
using detail::ToBt;

namespace {

// An unbounded query is cut to this, far beyond any level.
constexpr float kMaxRay = 1e5f;

// The coarse test for a whole object, run before any exact shape test. Layers are left to Accept,
// because the children of one compound can sit on different layers and the proxy alone can't tell
// which will be hit.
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
    bool compound = o->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
    int child = compound && shape ? shape->m_triangleIndex : -1;
    Collider* c = detail::ColliderOf(o, child);
    // A disabled collider may still be found in Bullet's world, so it is turned away here.
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    if (InfoOf(o)->isTrigger && !triggers) return nullptr;
    int layer = c->gameObject()->layer;
    // The range check comes before the shift, so a layer outside 0 to 31 matches no mask, not even
    // ~0.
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
    // The fraction starts at 1 and shrinks with each accepted hit, which lets Bullet skip whatever
    // lies farther. A rejected hit returns the old value, so a filtered collider can't hide one
    // behind it.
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

// Gathers hits along the full ray. Unlike ClosestRay it leaves m_closestHitFraction at its
// starting value, since shrinking it would make Bullet drop the farther colliders.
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
        // With hits at 0.6 and then 0.4 on the same collider, the entry becomes 0.4 and takes that
        // triangle's normal too.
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
    // Despite its name this is already a world position in Bullet's sweeps, so it isn't
    // transformed the way the normal may be.
    point = r.m_hitPointLocal;
    return m_closestHitFraction;
  }
};

void FillHit(RaycastHit* hit, Collider* c, const Vector3& point, const btVector3& normal,
             float distance) {
  if (!hit) return;
  hit->point = point;
  // A zero normal can't be normalized, so it becomes straight up.
  btVector3 n = normal.length2() > 0 ? normal.normalized() : btVector3(0, 1, 0);
  hit->normal = FromBt(n);
  hit->distance = distance;
  hit->collider = c;
  hit->rigidbody = c->attachedRigidbody();
  // A collider on a body reports the body's transform, not its own.
  hit->transform = hit->rigidbody ? hit->rigidbody->transform() : c->transform();
}

}  // namespace

bool PhysicsWorld::QueryView::Sees(const Collider* c) const {
  // As it stands in the world, or as it will once taken in.
  const detail::ColliderState& s = *c->state_;
  // Either match counts. If a collider goes from layer 3 to layer 8, a query on 3 must take the
  // change in to stop hitting it there, and a query on 8 must do so to find it.
  return Sees(s.layer, s.trigger) || Sees(c->gameObject()->layer, c->isTrigger);
}

// One visible collider is enough, since moving the body moves them together. A body with none in
// view keeps its teleport pending.
bool PhysicsWorld::QueryView::Sees(const Rigidbody* b) const {
  const detail::BodyState& bs = *b->state_;
  for (const Collider* c : bs.children)
    if (Sees(c)) return true;
  for (const Collider* c : bs.riders)
    if (Sees(c)) return true;
  return false;
}

void PhysicsWorld::SyncForQuery(int layerMask, bool hitTriggers) {
  // Inside the step everything is in place already.
  if (stepping_) return;
  // A rider's sensors follow its animated bones every frame, but a camera's
  // ray past them never needs them where they are now.
  QueryView view{layerMask, hitTriggers};
  SyncColliders(&view);
  SyncBodies(true, &view);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction q, RaycastHit* hit,
                           const btCollisionObject* ignore) {
  SyncForQuery(layerMask, HitsTriggers(q));
  Vector3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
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
  // The fraction is of the cut length: with len 50 and f 0.2 the hit is 10 units away. An infinite
  // maxDistance still gives a finite distance, as len is at most kMaxRay.
  FillHit(hit, cb.collider, origin + dir * (len * f), cb.normal, len * f);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
  SyncForQuery(layerMask, HitsTriggers(q));
  std::vector<RaycastHit> out;
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return out;
  float len = std::min(maxDistance, kMaxRay);
  AllRay cb;
  cb.mask = layerMask;
  cb.triggers = HitsTriggers(q);
  impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * len), cb);
  // Bullet reports hits in no useful order, so they are sorted nearest first. Colliders at equal
  // fractions may come out in either order.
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
  SyncForQuery(layerMask, HitsTriggers(q));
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
  // The distance is how far the sphere's centre travelled before touching, while the point lies on
  // the surface touched, so the two don't measure the same length.
  FillHit(hit, cb.collider, FromBt(cb.point), cb.normal, len * f);
  return true;
}

}  // namespace engine
