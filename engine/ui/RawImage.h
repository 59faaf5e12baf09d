#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a whole texture: a camera's render texture or a plain image.
class RawImage : public Graphic {
 public:
  Ref<Object> texture;  // a RenderTexture or a Texture2D
  Rect uvRect{0, 0, 1, 1};

  RenderTexture* renderTexture() const { return dynamic_cast<RenderTexture*>(texture.get()); }
  Texture2D* texture2D() const { return dynamic_cast<Texture2D*>(texture.get()); }
};

}  // namespace engine
