/*
 * Turns a distance into the share of surface colour left after fog, and puts the shared static
 * settings back to the same values their declarations start with.
 */
#include "engine/core/RenderSettings.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float RenderSettings::FogFactor(float distance) {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // An empty or reversed range becomes a hard edge at fogEndDistance, which also avoids
      // dividing by zero.
      if (span <= 0) return distance < fogEndDistance ? 1.0f : 0.0f;
      return Mathf::Clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
      return Mathf::Clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      return Mathf::Clamp01(std::exp(-d * d));
    }
  }
  return 1;
}

void RenderSettings::Reset() {
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = Color(0.21f, 0.23f, 0.26f, 1);
  skyTopColor = Color(0.28f, 0.50f, 0.82f, 1);
  skyHorizonColor = Color(0.78f, 0.86f, 0.93f, 1);
  sun.reset();
  skybox.reset();
}

}  // namespace engine
