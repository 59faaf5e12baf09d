/*
 * Stores an image as a flat array of four-byte pixels and counts the writes to it in `version`.
 * Reads outside the image give a clear colour, and writes there are dropped without a new version.
 */
#include "engine/core/Texture.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int w, int h, std::string textureName)
    : name(std::move(textureName)), width(std::max(0, w)), height(std::max(0, h)) {
  pixels.assign(static_cast<size_t>(width) * height * 4, 255);
}

Color Texture2D::GetPixel(int x, int y) const {
  // `pixels` is public and may be shorter than the size promises, so its length is checked too.
  if (x < 0 || y < 0 || x >= width || y >= height ||
      pixels.size() < static_cast<size_t>(width) * height * 4)
    return Color::clear();
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height ||
      pixels.size() < static_cast<size_t>(width) * height * 4)
    return;
  uint32_t v = c.ToRGBA32();
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xff);
  ++version;
}

void Texture2D::Fill(const Color& c) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  uint32_t v = c.ToRGBA32();
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>((v >> (8 * (i % 4))) & 0xff);
  ++version;
}

}  // namespace engine
