#pragma once

#include <vector>

#include "content/levels/LevelData.h"
#include "game/bicycle/RideAutopilot.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct BuiltLevel {
  engine::GameObject* root = nullptr;
  engine::Transform* spawnPoint = nullptr;
  std::vector<RideAutopilot::Waypoint> route;  // empty for a shell
};

// A level's object and its spawn point only, for the levels of a list that
// the ride does not use: they cost nothing to build.
BuiltLevel BuildLevelShell(const LevelRecord& level, engine::Transform* parent);

// The whole level under `parent`: its pieces, the ground below with a
// dead zone over it, the trigger volumes by tag (never drawn), the props,
// the spawn point and the autopilot's route.
BuiltLevel BuildLevel(const LevelRecord& level, engine::Transform* parent);

}  // namespace content
