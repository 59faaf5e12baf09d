#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// An upright capsule moved by game code: it slides along what it meets,
// climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` degrees
// and keeps to the ground going down them. It shows up in triggers and
// pushes rigid bodies aside, but nothing pushes it.
class CharacterController : public Collider {
 public:
  float height = 2;
  float radius = 0.5f;
  Vector3 center;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;

  CollisionFlags Move(const Vector3& motion);
  // Move with gravity, at `speed` metres per second.
  bool SimpleMove(const Vector3& speed);
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override { return {height, radius, center.x, center.y, center.z}; }

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float fallSpeed_ = 0;
};

}  // namespace engine
