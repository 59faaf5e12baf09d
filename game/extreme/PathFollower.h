#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WaypointAgent.h"
#include "game/extreme/WaypointPath.h"

// Sends the WaypointAgent on its object from waypoint to waypoint of `path`,
// starting at `startWaypoint`, and halts it at the last one.
class PathFollower : public engine::Behaviour {
 public:
  engine::Ref<WaypointPath> path;
  int startWaypoint = 0;
  // The follower walks onto the path from wherever it stands.
  bool moveToPath = false;
  // Set by whoever set this follower going, so it is sent only once.
  bool isAlreadySpawned = false;

  void StartMoving();
  void Stop();
  bool isMoving() const { return moving_; }
  int currentWaypoint() const { return current_; }

  void Update() override;

 private:
  engine::WaypointAgent* agent() const { return GetComponent<engine::WaypointAgent>(); }
  bool moving_ = false;
  int current_ = 0;
};
