#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

// A sky the renderer paints behind the world: a dome from the horizon to the
// zenith with a layer of clouds and the sun's disc and glow. The light the
// sky throws on the world (a hemisphere: from above and from the ground)
// lives here too, so a grey rainy sky darkens the scene with it.
class SkyMaterial : public Object {
 public:
  std::string name;
  Color topColor = Color(0.28f, 0.50f, 0.82f, 1);
  Color horizonColor = Color(0.78f, 0.86f, 0.93f, 1);
  // Below the horizon, where the world does not cover the sky.
  Color groundColor = Color(0.45f, 0.45f, 0.42f, 1);
  Color cloudColor = Color(1, 1, 1, 1);
  float cloudCover = 0.35f;   // 0 clear, 1 overcast
  float cloudScale = 1;       // larger makes smaller clouds
  float cloudSpeed = 0.004f;  // drift, in dome widths per second
  float sunSize = 1;          // scales the disc
  float sunGlow = 1;          // scales the halo around it
  Color ambientSky = Color(0.24f, 0.27f, 0.32f, 1);
  Color ambientGround = Color(0.12f, 0.12f, 0.11f, 1);

  static std::shared_ptr<SkyMaterial> New(std::string skyName) {
    auto m = std::make_shared<SkyMaterial>();
    m->name = std::move(skyName);
    return m;
  }
};

}  // namespace engine
