#pragma once

#include "engine/core/Component.h"

// What a piece of ground is made of, as a tyre hears it. The track's pieces
// and the environment's field carry one; ground without one sounds like
// `bike_soundRide::defaultSurface`.
class GroundSurface : public engine::Component {
 public:
  enum class Kind { Asphalt, Concrete, Dirt, Gravel, Wood, Grass, Sand };
  static constexpr int kKinds = 7;
  Kind kind = Kind::Asphalt;
};
