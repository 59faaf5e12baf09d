#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/gameplay/GameplayProps.h"

namespace content {

// One piece of track, laid on from where the previous one ended.
struct TrackPiece {
  enum class Type {
    Straight,  // flat, `length` long
    Slope,     // climbs (or, with a negative `rise`, drops) `rise` over `length`
    Kicker,    // a curved lip up to `height`, a table `table` long, a landing `landing` long
    Gap,       // a ramp up to `height`, `length` of nothing, a ramp back down
    Rollers,   // `count` smooth bumps `height` high over `length`
    Turn,      // a banked arc of `angle` degrees (positive: right) at `radius`, banked `bank`
    Bridge,    // a narrow straight, `width` wide
    Stairs,    // `count` steps down, each `rise` high
    Drop,      // the track steps down `height` after a short flight of `length`
  };
  Type type = Type::Straight;
  float length = 20;
  float width = 4;
  float rise = 0;
  float height = 1;
  float table = 4;
  float landing = 8;
  int count = 4;
  float radius = 20;
  float angle = 90;
  float bank = 12;
  float speed = 0;  // km/h the autopilot rides it at; 0: the piece's own
};

// A trigger volume or a prop, placed on a piece: `along` metres from its
// start, `side` metres right of its centre line, `up` above its surface.
struct TrackPlacement {
  std::string kind;  // a trigger tag, or a prop type
  int piece = 0;
  float along = 0;
  float side = 0;
  float up = 0;
  engine::Vector3 size{4, 3, 1};  // triggers only
};

struct LevelWaypoint {
  engine::Vector3 position;
  float speed = 0;
  bool flip = false;
};

// A level as the data holds it: the values of its level record and its track.
struct LevelRecord {
  std::string name;
  // Why this level cannot be ridden (its data is bad); empty when it can.
  // Such a level keeps its place in its set, so the levels after it keep
  // their numbers and what the player has saved for them.
  std::string unavailable;
  // The level record's values; its object and spawn point come with the build.
  Gameplay_Level_Props values;

  engine::Vector3 start{0, 6, 0};  // where the first piece begins (its surface)
  float startYaw = 0;              // degrees about up
  std::vector<TrackPiece> pieces;
  std::vector<TrackPlacement> triggers;
  std::vector<TrackPlacement> props;
  // Hand-set route for the autopilot; empty: the pieces' centre line.
  std::vector<LevelWaypoint> waypoints;
};

}  // namespace content
