#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

// A light the renderer reads. A directional light shines along its
// transform's forward; a point light falls off to nothing at `range`.
class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  // Enabled lights on active objects, in creation order: what the renderer
  // reads every frame, kept as a list rather than found by a scan.
  static std::vector<Light*> allLights();

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
};

}  // namespace engine
