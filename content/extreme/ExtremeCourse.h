#pragma once

#include "content/extreme/ExtremeLevelCatalog.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ExtremeFinishPoint;
class WaypointPath;

namespace content {

// What the builder made of a level: its objects under one root (left
// inactive for the controller to switch on), where the player starts, the
// enemies' path through the gaps to the finish, and the finish line.
struct ExtremeCourse {
  engine::GameObject* root = nullptr;
  engine::Transform* spawn = nullptr;
  WaypointPath* path = nullptr;
  ExtremeFinishPoint* finish = nullptr;
};

// The road drops straight down +z from the start at (0, 0, 0); its surface
// is at this height `z` metres along.
float ExtremeSurfaceY(const ExtremeLevelSpec& level, float z);

// Builds the road, its hurdles, ramps, pits and dead zones, the finish, the
// scenery of the level's environment and the waypoint path.
ExtremeCourse BuildExtremeCourse(const ExtremeLevelSpec& level, int index);

}  // namespace content
