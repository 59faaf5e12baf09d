/*
 * Describes a sphere by its centre and radius; both go into the shape key, so changing either
 * changes the key.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, radius}; }
};

}  // namespace engine
