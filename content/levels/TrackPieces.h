#pragma once

#include <vector>

#include "content/levels/LevelData.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace content {

// Where the track goes on from: a point on the riding surface's centre
// line and the heading, in degrees about up.
struct TrackCursor {
  engine::Vector3 position;
  float yaw = 0;
  engine::Vector3 forward() const;
  engine::Vector3 right() const;
};

struct RoutePoint {
  engine::Vector3 position;
  float speed = 0;
};

// Lays one piece under `parent` from `at`: its colliders, each with its
// painted look; moves `at` to where the piece ends and adds the centre line
// to `route`. Trigger volumes are not pieces: the builder adds them.
void LayPiece(const TrackPiece& piece, engine::GameObject* parent, TrackCursor& at,
              std::vector<RoutePoint>& route);

}  // namespace content
