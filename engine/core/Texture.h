#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// An image in memory, RGBA8, rows from the bottom up. Made by the game's
// asset code; the desktop renderer uploads it when it first draws it.
// Textures are owned by whoever made them; components hold Refs.
class Texture2D : public Object {
 public:
  Texture2D() = default;
  Texture2D(int w, int h, std::string textureName = {});

  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
  // Bumped by SetPixel/Fill so the renderer knows to upload again.
  uint32_t version = 0;

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
};

// Edge widths in pixels that a sliced image keeps unstretched.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// A region of a texture drawn by an Image.
class Sprite : public Object {
 public:
  Sprite() = default;
  Sprite(Ref<Texture2D> tex, Rect r, std::string spriteName = {})
      : texture(tex), rect(r), name(std::move(spriteName)) {}

  Ref<Texture2D> texture;
  Rect rect;  // in texture pixels
  std::string name;
  SpriteBorder border;
};

// A target a camera draws into and a RawImage shows.
class RenderTexture : public Object {
 public:
  RenderTexture() = default;
  RenderTexture(int w, int h, std::string textureName = {})
      : name(std::move(textureName)), width(w), height(h) {}

  std::string name;
  int width = 0;
  int height = 0;
  int depth = 24;
  // The desktop renderer's own id for the target; 0 until it makes one.
  uint32_t rendererHandle = 0;
};

}  // namespace engine
