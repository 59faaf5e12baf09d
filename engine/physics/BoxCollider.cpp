/*
 * Builds a Bullet box from the scaled size and hands the scaled centre back through offset, since
 * the shape is centred on its own origin.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale,
                                                          Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  // Mirrored scales give negative halves and flat boxes give zero; Bullet gets a small positive
  // extent instead.
  auto clampHalf = [](float v) { return std::max(std::fabs(v), 1e-4f); };
  auto box = std::make_unique<btBoxShape>(
      btVector3(clampHalf(half.x), clampHalf(half.y), clampHalf(half.z)));
  // A thin box keeps a margin it can hold.
  float smallest = std::min({clampHalf(half.x), clampHalf(half.y), clampHalf(half.z)});
  // Bullet's default margin is 0.04. A half extent of 0.01 gets 0.005.
  if (smallest < 0.04f) box->setMargin(smallest * 0.5f);
  return box;
}

}  // namespace engine
