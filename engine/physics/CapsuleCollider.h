#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Upright along `direction` (0 X, 1 Y, 2 Z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
  }
};

}  // namespace engine
