/*
 * Draws random numbers from one shared Mersenne Twister whose fixed starting seed makes even an
 * unseeded run repeat.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Generator().seed(seed);
}

float Random::value() {
  // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come out.
  return static_cast<float>(Generator()() & 0xffffffu) / static_cast<float>(0xffffffu);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Generator());
}

}  // namespace engine
