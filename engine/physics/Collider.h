#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderState;
}

// A shape in the physics world. Without a rigid body on its object or a parent
// it is static; with one it is part of that body. A trigger reports overlaps
// and never pushes.
class Collider : public Behaviour {
 public:
  using ShapeKey = std::array<float, 8>;

  Collider();
  ~Collider() override;

  // Read every step, so it may change at run time.
  bool isTrigger = false;

  // The rigid body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider (empty when it is not in the world).
  Bounds bounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The shape at `scale` (the object's world scale) with its offset from the
  // object's origin in the object's rotated frame. Null: no shape.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                                       Vector3& offset) const = 0;
  // Every number BuildShape depends on; a change rebuilds the shape.
  virtual ShapeKey shapeKey() const = 0;
  // Bumped by subclasses whose shape data is not in the key (meshes).
  void ShapeDataChanged() { ++shapeDataVersion_; }

  std::unique_ptr<detail::ColliderState> state_;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  uint64_t shapeDataVersion_ = 0;
};

}  // namespace engine
