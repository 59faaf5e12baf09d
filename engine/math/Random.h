#pragma once

#include <cstdint>

namespace engine {

// The game's one random source. Seeded by the runner's `seed N` so a scripted
// run is repeatable; everything random in game code draws from here.
struct Random {
  static void InitState(uint32_t seed);
  // Float in [min, max] inclusive.
  static float Range(float min, float max);
  // Int in [min, max) (max exclusive); returns min when max <= min.
  static int Range(int min, int max);
  // Float in [0, 1].
  static float value();
};

}  // namespace engine
