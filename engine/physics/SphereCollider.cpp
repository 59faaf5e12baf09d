/*
 * Builds a Bullet sphere whose offset and radius follow the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale,
                                                             Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  // A btSphereShape cannot stretch, so the largest axis sets it: radius 0.5 at scale (1, 2, 3)
  // gives 1.5.
  float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * s, 1e-4f));
}

}  // namespace engine
