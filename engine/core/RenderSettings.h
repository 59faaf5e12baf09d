#pragma once

#include <memory>
#include "engine/core/Light.h"

#include "engine/core/Ref.h"
#include "engine/core/SkyMaterial.h"
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The look of the scene as a whole: fog, ambient light, the sky gradient and
// the sun. Scene builders set it; the renderer reads it every frame.
struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline Color ambientLight = Color(0.21f, 0.23f, 0.26f, 1);
  static inline Color skyTopColor = Color(0.28f, 0.50f, 0.82f, 1);
  static inline Color skyHorizonColor = Color(0.78f, 0.86f, 0.93f, 1);
  static inline Ref<Light> sun;
  // When set, the sky and the ambient light come from it instead of the
  // two gradient colours and `ambientLight` above.
  static inline std::shared_ptr<SkyMaterial> skybox;

  // How much of a surface's colour survives at `distance` (1 near, 0 fully fogged).
  static float FogFactor(float distance);
  static void Reset();
};

}  // namespace engine
