#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WaypointAgent.h"
#include "game/extreme/WaypointPath.h"

// Sends the WaypointAgent on its object along `path` to the waypoint
// `startWaypoint`: it joins the path at the waypoint ahead of where it
// stands and goes from waypoint to waypoint, halting at that one.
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
  int JoinAt() const;
  bool moving_ = false;
  int current_ = 0;
  int target_ = 0;
};
