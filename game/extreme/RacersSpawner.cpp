/*
 * Places the level's enemies along its path and later sends them to the finish. GameController
 * fills EnemyCount and currentPathManager first, then calls spawnracers, which records each enemy
 * in activeEnemies_. ActivePathforRacers then goes through that list once the controls are chosen.
 */
#include "game/extreme/RacersSpawner.h"

#include "engine/math/Random.h"
#include "engine/physics/WaypointAgent.h"
#include "game/extreme/GameController.h"
#include "game/extreme/PathFollower.h"

void RacersSpawner::Starter() {
  spawningWaypoint = 0;
  spawnracers(spawningWaypoint);
}

void RacersSpawner::spawnracers(int w) {
  if (EnemyCount < 2 || !currentPathManager) return;
  int waypoints = currentPathManager->count();
  // An EnemyCount of 5 spawns 4 enemies, or fewer if the list is shorter. An empty entry ends the
  // loop, so those after it stay unused.
  for (int i = 0; i < EnemyCount - 1 && i < static_cast<int>(EnemyCycles.size()); ++i) {
    engine::GameObject* enemy = EnemyCycles[static_cast<size_t>(i)].get();
    if (!enemy) break;
    activeEnemies_.push_back(enemy);
    currentCycle_ = enemy->GetComponent<PathFollower>();
    if (currentCycle_) currentCycle_->path = currentPathManager;
    startPoint_ = w;
    // Never at the last two waypoints: the finish is not given away.
    if (w < waypoints - 2) startPoint_ = engine::Random::Range(w, waypoints - 2);
    engine::Vector3 at = currentPathManager->Waypoint(startPoint_);
    at.x = engine::Random::Range(at.x - kSideScatter, at.x + kSideScatter);
    enemy->transform()->SetPosition(at);
    enemy->SetActive(true);
  }
}

void RacersSpawner::ActivePathforRacers() {
  StartRoutine(PathCheck());
}

engine::Routine RacersSpawner::PathCheck() {
  co_await engine::RealSeconds(0.5);
  GameController* gc = GameController::Instance;
  // Read after the wait, so a ride that ended within that half second stops its enemies here.
  bool running = gc && gc->isStartgame;
  for (const auto& enemy : activeEnemies_) {
    if (!enemy) continue;
    auto* follower = enemy->GetComponent<PathFollower>();
    if (!follower) continue;
    if (!running) {
      follower->Stop();
      continue;
    }
    if (follower->isAlreadySpawned) continue;
    if (auto* agent = enemy->GetComponent<engine::WaypointAgent>())
      agent->speed = static_cast<float>(engine::Random::Range(kMinAgentSpeed, kMaxAgentSpeed + 1));
    follower->isAlreadySpawned = true;
    follower->path = currentPathManager;
    // The target is the last waypoint, index 9 of 10. Path and target must be set before
    // StartMoving, which uses both to choose where to join.
    follower->startWaypoint = currentPathManager ? currentPathManager->count() - 1 : 0;
    follower->StartMoving();
    follower->moveToPath = true;
  }
}
