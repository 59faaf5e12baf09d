/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height, with the scaled
 * centre returned through offset.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale,
                                                              Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  int axis = std::clamp(direction, 0, 2);
  float along = scale[axis];
  // The wider of the two cross axes sets the radius, because a capsule stays round.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(std::fabs(radius) * across, 1e-4f);
  // Bullet's height leaves out the caps: height 2 with radius 0.5 gives 1. A capsule too short for
  // its caps becomes a sphere.
  float h = std::max(std::fabs(height) * along - 2 * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
  return std::make_unique<btCapsuleShape>(r, h);
}

}  // namespace engine
