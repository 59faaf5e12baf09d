/*
 * Answers position queries from the child transforms' world positions at the time of the call. XAt
 * walks them in order and interpolates x linearly, which relies on z rising from each waypoint to
 * the next.
 */
#include "game/extreme/WaypointPath.h"

#include <algorithm>

engine::Vector3 WaypointPath::Waypoint(int index) const {
  int n = count();
  if (n == 0) return transform()->position();
  return transform()->GetChild(std::clamp(index, 0, n - 1))->position();
}

float WaypointPath::XAt(float z) const {
  int n = count();
  if (n == 0) return transform()->position().x;
  engine::Vector3 prev = Waypoint(0);
  if (z <= prev.z) return prev.x;
  for (int i = 1; i < n; ++i) {
    engine::Vector3 next = Waypoint(i);
    if (z <= next.z) {
      float span = next.z - prev.z;
      // Between x 0 at z 0 and x 4 at z 10, z = 5 gives u = 0.5 and x = 2. A span near zero takes
      // the next waypoint's x instead of dividing by it.
      float u = span > 1e-4f ? (z - prev.z) / span : 1.0f;
      return prev.x + (next.x - prev.x) * u;
    }
    prev = next;
  }
  return prev.x;
}
