#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class RenderingMode { Opaque, Transparent };

// How a surface looks: a colour, optionally a texture, opaque or blended.
// Shared between renderers; MeshRenderer::material() hands out a copy so
// one object can change colour without repainting every object sharing it.
class Material : public Object {
 public:
  std::string name;
  Color color = Color::white();
  // Multiplied with the colour; empty draws the colour alone.
  Ref<Texture2D> mainTexture;
  RenderingMode renderingMode = RenderingMode::Opaque;
  // Self-lit part added after lighting (signs, lamps, the glow of a coin).
  Color emission = Color::black();
  Vector2 mainTextureScale = Vector2(1, 1);
  Vector2 mainTextureOffset;
  // Lower draws first among transparent surfaces at the same distance.
  int renderQueue = 0;
  // Laid flat on another surface (skid marks, shadows of signs): drawn a
  // hair in front of it so the two never flicker through each other.
  bool decal = false;
  // Texture laid by world position (X, Z in metres times the scale) instead
  // of the mesh's own coordinates: ground and track surfaces of any length
  // keep one texel size, so speed reads the same everywhere.
  bool worldUv = false;
  // Drawn as water (its own pass, blended): waves that move, the sky
  // mirrored in them, pale and clear where the mesh's UV meets its edge and
  // `color` deep inside. For a transparent material.
  bool water = false;

  static std::shared_ptr<Material> New(std::string name, const Color& color = Color::white(),
                                       RenderingMode mode = RenderingMode::Opaque);
  std::shared_ptr<Material> Clone() const;
};

}  // namespace engine
