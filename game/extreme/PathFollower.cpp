#include "game/extreme/PathFollower.h"

#include <algorithm>

void PathFollower::StartMoving() {
  engine::WaypointAgent* a = agent();
  if (!a || !path || path->count() == 0) return;
  target_ = std::clamp(startWaypoint, 0, path->count() - 1);
  current_ = JoinAt();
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
  if (current_ < target_) {
    a->SetDestination(path->Waypoint(++current_));
  } else {
    moving_ = false;
  }
}

int PathFollower::JoinAt() const {
  // The waypoint nearest ahead: the nearest one, or the one after it when
  // the follower already stands past it.
  engine::Vector3 at = transform()->position();
  int n = path->count(), nearest = 0;
  float best = 0;
  for (int i = 0; i < n; ++i) {
    float d = (path->Waypoint(i) - at).sqrMagnitude();
    if (i == 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest + 1 < n) {
    engine::Vector3 along = path->Waypoint(nearest + 1) - path->Waypoint(nearest);
    if (engine::Vector3::Dot(along, at - path->Waypoint(nearest)) > 0) ++nearest;
  }
  // A target behind is gone to straight.
  return nearest <= target_ ? nearest : target_;
}
