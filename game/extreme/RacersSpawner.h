#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/extreme/WaypointPath.h"

class PathFollower;

// Places the level's enemy riders along its path and sets them off to the
// finish once the player has chosen how to steer.
class RacersSpawner : public engine::Behaviour {
 public:
  // Enemies start this far to either side of their waypoint, at most.
  static constexpr float kSideScatter = 5;
  static constexpr int kMinAgentSpeed = 10, kMaxAgentSpeed = 14;

  int EnemyCount = 20;
  // The scene's enemy cycles (inactive), each with a path follower.
  std::vector<engine::Ref<engine::GameObject>> EnemyCycles;
  int spawningWaypoint = 0;
  engine::Ref<WaypointPath> currentPathManager;
  engine::Ref<engine::Transform> player;

  // Places one fewer than EnemyCount enemies, starting from waypoint `w`.
  void spawnracers(int spawningwaypoint);
  void Starter();
  void ActivePathforRacers();

  const std::vector<engine::Ref<engine::GameObject>>& activeEnemies() const {
    return activeEnemies_;
  }

 private:
  engine::Routine PathCheck();

  std::vector<engine::Ref<engine::GameObject>> activeEnemies_;
  int startPoint_ = 0;
  engine::Ref<PathFollower> currentCycle_;
};
