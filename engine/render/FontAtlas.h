#pragma once

#include "engine/render/Gl.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph placed in the atlas, measured at the atlas's pixel size.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

// A TrueType font baked once into a single-channel texture at a fixed size
// and scaled for every text size: one texture bind for all the UI's text.
class FontAtlas {
 public:
  ~FontAtlas();
  // Reads and bakes the font file; false (logged) when it is missing or bad.
  bool Load(const std::string& path, float pixelSize = 48);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  float pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }       // above the baseline, pixels at pixelSize
  float lineGap() const { return lineHeight_; }  // baseline to baseline
  // The glyph for a code point, or '?' for one the atlas lacks.
  const Glyph& Find(uint32_t codepoint) const;

  // Next code point of UTF-8 text at `i` (advanced); invalid bytes read as U+FFFD.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);

 private:
  GLuint texture_ = 0;
  float pixelSize_ = 48;
  float ascent_ = 0, lineHeight_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph missing_;
};

}  // namespace engine
