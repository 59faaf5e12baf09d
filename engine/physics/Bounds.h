/*
 * Keeps a box as centre and full size and works out its corners on request. Sizes should not be
 * negative, or min and max swap and Contains fails.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 size;

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& s) : center(c), size(s) {}
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  // Points on the faces count as inside.
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // Boxes meet when their ranges overlap on all three axes; touching faces count.
  bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  // Grows the existing box, so a default one keeps the origin: adding (2, 0, 0) gives centre (1,
  // 0, 0) and size (2, 0, 0).
  void Encapsulate(const Vector3& p) {
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    size = hi - lo;
  }
};

}  // namespace engine
