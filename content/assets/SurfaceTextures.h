#pragma once

#include <memory>

#include "engine/core/Texture.h"

// Tiling surface textures made in code, each seamless on both axes so the
// renderer can repeat it over a field of any size (and builds its mipmaps
// on upload). Made once per run and shared.
namespace content {

enum class Surface {
  Grass,     // mountain meadow and sunny park
  Rock,      // mountain scree
  Sand,      // desert, with wind ripples
  Asphalt,   // city streets, a dashed lane mark down one edge of each tile
  Wood,      // ramps and bridges: planks across the direction of travel
  Concrete,  // slabs with joints
  Metal,     // tread plate
  Dirt,      // off-road tracks: packed earth and pebbles
};

// The texture of `surface`; the same object on every call.
std::shared_ptr<engine::Texture2D> SurfaceTexture(Surface surface);
// Metres one repeat of the texture covers when laid by world position.
float SurfaceTileMetres(Surface surface);

}  // namespace content
