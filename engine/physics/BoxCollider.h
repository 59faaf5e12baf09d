/*
 * Describes a box collider by a local centre and full size, from which its physics shape is built.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  // Lists the fields that BuildShape reads; keep the two in step.
  ShapeKey shapeKey() const override {
    return {center.x, center.y, center.z, size.x, size.y, size.z};
  }
};

}  // namespace engine
