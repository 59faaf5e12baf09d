#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A route through a level: the object's child transforms are its waypoints,
// in order, the last one at the finish.
class WaypointPath : public engine::Behaviour {
 public:
  int count() const { return transform()->childCount(); }
  std::vector<engine::Transform*> Waypoints() const { return transform()->children(); }
  // The world position of waypoint `index`, clamped into the path.
  engine::Vector3 Waypoint(int index) const;
  // The path's sideways position (x) where it passes `z`, between the two
  // waypoints around it; the first or last waypoint's beyond its ends.
  float XAt(float z) const;
};
