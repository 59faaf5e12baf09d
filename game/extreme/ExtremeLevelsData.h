#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/extreme/WaypointPath.h"

// One extreme level as the scene sets it up.
struct ExtremeLevelsData {
  engine::Ref<engine::GameObject> levelObj;
  engine::Ref<engine::Transform> SpwanPonit;
  // One fewer than this are spawned.
  int enemyCount = 0;
  // The enemies' route; its last waypoint is at the finish.
  engine::Ref<WaypointPath> pathManager;
  int levelReward = 0;
};
