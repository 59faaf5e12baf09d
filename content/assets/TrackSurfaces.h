#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/state/GameEnums.h"

namespace engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace content {

// What a dressed level remembers of its track's look, so the look can follow
// the environment the ride ends up in: every riding piece with its renderer,
// its edge bands and their band parity, and the ground below.
class TrackLookState : public engine::Component {
 public:
  struct Piece {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::GameObject> owner;  // the piece with its collider
    std::string name;
    engine::Ref<engine::MeshFilter> edges;
    std::vector<bool> odd;  // per edge vertex: the band is the second colour
  };
  bool offroad = false;
  bool gt = false;
  std::vector<Piece> pieces;
  engine::Ref<engine::GameObject> ground;
};

// On an environment's scenery: when the environment comes on, lays the
// level's track in that environment's surfaces and edge marks (and tells
// the tyres what they roll on).
class TrackLookSwitch : public engine::Behaviour {
 public:
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  engine::Ref<engine::GameObject> level;

 protected:
  void OnEnable() override;
};

// Dresses a built level's track: materials by piece and environment (wood
// for ramps and bridges everywhere, dirt off-road and in the desert, asphalt
// in the city and the mountains, concrete on stunt decks and park paths,
// metal for drops), bands along both edges of every riding surface, and
// posts with beams from every raised piece down to the ground. The look is
// the menu's environment until a TrackLookSwitch picks another.
void DressTrackSurfaces(engine::GameObject* level, bool offroad, bool gt = false);

}  // namespace content
