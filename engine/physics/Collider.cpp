/*
 * Ties a collider's enabled state to its place in the physics world, and answers questions from
 * the state that world fills in when it places the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/State.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}
Collider::~Collider() = default;

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_->registered ? state_->body : nullptr;
}

Bounds Collider::bounds() const {
  const auto& s = *state_;
  if (!s.registered || !s.shape) return {transform()->position(), {}};
  btVector3 lo, hi;
  if (s.object) {
    s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
  } else {
    // A collider merged into a body's compound has no Bullet object of its own, so its pose comes
    // from the transform, with the offset turned into world axes.
    Transform* t = transform();
    Quaternion r = t->rotation();
    s.shape->getAabb(detail::ToBt(t->position() + r * s.offset, r), lo, hi);
  }
  Vector3 a = detail::FromBt(lo), b = detail::FromBt(hi);
  return {(a + b) * 0.5f, b - a};
}

}  // namespace engine
