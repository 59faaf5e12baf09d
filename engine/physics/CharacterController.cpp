/*
 * Moves an upright capsule by sweeping it through the physics world and sliding along what it
 * hits. Move first clears overlaps, then handles the horizontal part with a step up and down, then
 * the vertical part, then a snap to the ground, and clears overlaps again before it writes the
 * transform. The grounded state left by one Move decides whether the next may climb steps and snap
 * down. SimpleMove adds gravity by keeping a fall speed between calls.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/State.h"

namespace engine {

using detail::FromBt;
using detail::InfoOf;
using detail::ToBt;

namespace {

// The filter shared by sweeps and overlap tests, so both agree on what is solid. Objects without
// an ObjectInfo and triggers let the capsule through.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, int mask) {
  if (o == self) return false;
  const detail::ObjectInfo* info = InfoOf(o);
  if (!info || info->isTrigger) return false;
  // The layer range is tested before the shift, which is undefined for counts outside the width of
  // an int.
  if (info->layer < 0 || info->layer > 31 || !(mask & (1 << info->layer))) return false;
  return true;
}

// Keeps the nearest hit that opposes the motion. The caller sets self, mask and direction before
// the test; only the sign of the dot product with direction is used, so it need not be unit
// length.
struct Sweep : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  int mask = ~0;
  btVector3 direction;
  btVector3 normal{0, 1, 0};
  bool hit = false;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<btCollisionObject*>(proxy->m_clientObject), self, mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    btVector3 n = inWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are leaving do not stop us.
    if (n.dot(direction) >= 0) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      hit = true;
    }
    return m_closestHitFraction;
  }
};

// Collects one push out of all contacts of the capsule. Per axis the strongest push wins instead
// of the sum, so several contacts with one floor, say 0.02 and 0.03 deep, lift by 0.03 and not
// 0.05. center and maxDepth must be set first.
struct Overlap : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  int mask = ~0;
  btVector3 center{0, 0, 0};
  float maxDepth = 0;
  btVector3 push{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<btCollisionObject*>(proxy->m_clientObject), self, mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet reports penetration as a negative distance.
    float depth = cp.getDistance();
    // Deeper than the capsule is thick is a solver guess, not an overlap.
    if (depth >= 0 || -depth > maxDepth) return 0;
    // Out of the other shape is away from the contact, whichever side Bullet
    // put us on.
    btVector3 n = cp.m_normalWorldOnB;
    if (n.dot(center - cp.getPositionWorldOnB()) < 0) n = -n;
    btVector3 want = n * -depth;
    for (int i = 0; i < 3; ++i)
      if (std::fabs(want[i]) > std::fabs(push[i])) push[i] = want[i];
    return 0;
  }
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vector3& scale,
                                                                  Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
  // Height counts both caps, while Bullet wants only the straight part between them.
  float h = std::max(height * scale.y - 2 * r, 0.0f);
  return std::make_unique<btCapsuleShape>(r, h);
}

// Takes a displacement, not a speed, and returns what was touched during this call. The work is
// done on the capsule's centre; the offset from the transform is added at the start and removed at
// the end.
CollisionFlags CharacterController::Move(const Vector3& motion) {
  Transform* t = transform();
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncForQuery();
  if (!isActiveAndEnabled() || !state_->registered || !state_->shape) {
    // With no registered shape there is nothing to sweep, so the motion applies unchecked and the
    // grounded state, flags and velocity keep their earlier values.
    t->SetPosition(t->position() + motion);
    return CollisionFlags::None;
  }
  btDiscreteDynamicsWorld* bw = world.bt();
  const btCollisionObject* self = state_->object.get();
  auto* capsule = static_cast<btConvexShape*>(state_->shape.get());
  int mask = world.CollisionMask(gameObject()->layer);
  Vector3 offset = state_->offset;
  Vector3 start = t->position() + offset;  // capsule centre
  Vector3 pos = start;
  const float skin = std::max(skinWidth, 1e-3f);
  // The y of a unit normal is the cosine of the slope, so a larger y is flatter. A limit of 45
  // degrees gives about 0.707, and a normal with y 0.8 can be walked on.
  const float walkable = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  CollisionFlags flags = CollisionFlags::None;
  Vector3 groundNormal = Vector3::up();

  // Returns the share of delta that is free. A result below 1 means a hit, and only then is normal
  // written. A 1 m move hitting at 0.5 with skin 0.02 returns 0.48. Very short moves return 1
  // early, which also avoids dividing by a zero length.
  auto sweep = [&](Vector3 from, Vector3 delta, Vector3* normal) -> float {
    float len = delta.magnitude();
    if (len < 1e-6f) return 1;
    Sweep cb;
    cb.self = self;
    cb.mask = mask;
    cb.direction = ToBt(delta);
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    bw->convexSweepTest(capsule, a, b, cb, 0);
    if (!cb.hit) return 1;
    if (normal) *normal = FromBt(cb.normal.normalized());
    // Stop short by the skin so the next sweep starts outside.
    return std::max(0.0f, cb.m_closestHitFraction - skin / len);
  };
  // Pushes pos out of overlaps, in up to four rounds because leaving one shape may press into
  // another. It uses a temporary object at pos; the controller's own object is filtered out
  // through self.
  auto depenetrate = [&] {
    btCollisionObject probe;
    probe.setCollisionShape(capsule);
    for (int i = 0; i < 4; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      Overlap cb;
      cb.self = self;
      cb.mask = mask;
      cb.center = ToBt(pos);
      cb.maxDepth = radius;
      bw->contactTest(&probe, cb);
      if (cb.push.length2() < 1e-10f) break;
      // The extra one percent puts the capsule just clear of the surface.
      pos += FromBt(cb.push) * 1.01f;
    }
  };
  // Slides along each surface met, up to a few times.
  auto slide = [&](Vector3 delta, bool horizontalPass) {
    for (int i = 0; i < 4 && delta.sqrMagnitude() > 1e-12f; ++i) {
      Vector3 n;
      float f = sweep(pos, delta, &n);
      pos += delta * f;
      if (f >= 1) break;
      // Only the part of the move not yet used is carried on to the next surface.
      delta = delta * (1 - f);
      if (n.y >= walkable) {
        flags = flags | CollisionFlags::Below;
        groundNormal = n;
      } else if (n.y < -0.5f) {
        flags = flags | CollisionFlags::Above;
      } else {
        flags = flags | CollisionFlags::Sides;
      }
      if (horizontalPass && n.y < walkable) {
        // A wall: slide along it without being lifted up its face.
        n.y = 0;
        // Flattening shortened the normal, and the projection below needs unit length. A normal
        // that pointed straight down has nothing left and ends the pass.
        n = n.normalized();
        if (n == Vector3::zero()) break;
      }
      // Removes the part that runs into the surface: (1, 0, 1) against normal (-1, 0, 0) becomes
      // (0, 0, 1).
      delta = delta - n * Vector3::Dot(delta, n);
    }
  };

  depenetrate();
  Vector3 horizontal{motion.x, 0, motion.z};
  Vector3 vertical{0, motion.y, 0};
  // The result of the previous Move, since this call's ground contact is not known until the end.
  bool wasGrounded = grounded_;
  if (horizontal.sqrMagnitude() > 1e-12f) {
    // Lift by the step height, move, then settle back: small steps are climbed.
    // Even off the ground lift by the skin: a capsule resting right on a
    // surface would otherwise catch on it.
    float lift = wasGrounded ? std::max(stepOffset, skin) : skin;
    // Kept so that a failed step can be undone completely.
    Vector3 before = pos;
    // A low ceiling shortens the lift, so the height actually gained is measured for settling back
    // down.
    if (lift > 0) pos += Vector3::up() * (lift * sweep(pos, Vector3::up() * lift, nullptr));
    float raised = pos.y - before.y;
    CollisionFlags keep = flags;
    slide(horizontal, true);
    if (raised > 0) {
      Vector3 n;
      // This settling sweep sets no flag. Ground contact must come from the slides or from the
      // snap below, even for a capsule that just landed on a step.
      float f = sweep(pos, Vector3::down() * raised, &n);
      pos += Vector3::down() * (raised * f);
      if (f < 1 && n.y < walkable) {
        // Landed on something too steep to stand on: no step after all.
        pos = before;
        flags = keep;
        slide(horizontal, true);
      }
    }
  }
  // This pass keeps the full normal, so falling onto a slope turns into motion along it.
  if (vertical.sqrMagnitude() > 1e-12f) slide(vertical, false);
  // Upward motion skips the snap; otherwise a jump would be pulled straight back to the ground.
  if (wasGrounded && motion.y <= 0 && !Has(flags, CollisionFlags::Below)) {
    // Keep to the ground going down slopes and off small ledges.
    float reach =
        std::max(0.0f, stepOffset) +
        horizontal.magnitude() * std::tan(std::clamp(slopeLimit, 0.0f, 80.0f) * Mathf::Deg2Rad);
    Vector3 n;
    // The reach covers a step plus the drop of the steepest walkable slope: stepOffset 0.3 and 0.1
    // m of travel at 45 degrees give 0.4. The angle is capped at 80 because the tangent grows
    // without bound towards 90. Ground farther away or too steep leaves the capsule airborne.
    float f = sweep(pos, Vector3::down() * reach, &n);
    if (f < 1 && n.y >= walkable) {
      pos += Vector3::down() * (reach * f);
      flags = flags | CollisionFlags::Below;
    }
  }
  depenetrate();

  grounded_ = Has(flags, CollisionFlags::Below);
  flags_ = flags;
  float dt = Time::deltaTime;
  // Measured from the distance really covered, including steps and pushes, so walking into a wall
  // reads as slow. A paused clock gives zero.
  velocity_ = dt > 0 ? (pos - start) / dt : Vector3{};
  t->SetPosition(pos - offset);
  return flags;
}

// Ignores speed.y. The fall speed follows the grounded state from before the move, while the
// return value is the state after it. With gravity -9.81 and a 0.02 s frame, the first airborne
// call reaches about -0.196 m/s. On the ground it is zero, and Move's snap keeps the contact.
bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime;
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + PhysicsWorld::Get().gravity().y * dt;
  Move(Vector3{speed.x, 0, speed.z} * dt + Vector3{0, fallSpeed_ * dt, 0});
  return grounded_;
}

}  // namespace engine
