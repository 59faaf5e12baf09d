#include "game/extreme/PathFollower.h"

#include <algorithm>

void PathFollower::StartMoving() {
  engine::WaypointAgent* a = agent();
  if (!a || !path || path->count() == 0) return;
  current_ = std::clamp(startWaypoint, 0, path->count() - 1);
  a->SetDestination(path->Waypoint(current_));
  a->Resume();
  moving_ = true;
}

void PathFollower::Stop() {
  moving_ = false;
  if (engine::WaypointAgent* a = agent()) a->Stop();
}

void PathFollower::Update() {
  if (!moving_) return;
  engine::WaypointAgent* a = agent();
  if (!a || !path) return;
  if (!a->reached()) return;
  if (current_ + 1 < path->count()) {
    a->SetDestination(path->Waypoint(++current_));
  } else {
    moving_ = false;
  }
}
