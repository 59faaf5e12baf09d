/*
 * Draws a fixed set of characters from a font file into one single-channel texture and records
 * where each sits and how far it advances. Load needs a current GL context. A caller then steps
 * through UTF-8 with NextCodepoint and gives each result to Find, which answers with the '?' glyph
 * for anything not recorded, including the 0xFFFD that marks broken bytes.
 */
#include "engine/render/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;

struct Range {
  int first, count;
};
// Latin-1 and the few symbols the game's labels use.
constexpr Range kRanges[] = {{32, 95},  {160, 96}, {8211, 2},  {8216, 3}, {8220, 3},
                             {8226, 1}, {8230, 1}, {8364, 1},  {8592, 4}, {9632, 1},
                             {9654, 1}, {9733, 2}, {10003, 2}, {8722, 1}};
}  // namespace

FontAtlas::~FontAtlas() {
  // The GL context must still be current when the atlas goes.
  if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const std::string& path, float pixelSize) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first because the font calls would otherwise read through a null pointer.
  if (data.empty() ||
      !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Warning("render: cannot read font " + path + "; text will not show");
    return false;
  }
  pixelSize_ = pixelSize;
  std::vector<unsigned char> pixels(kAtlasSize * kAtlasSize);
  stbtt_pack_context pc;
  // Two pixels of padding keep filtering from bleeding one glyph into the next.
  if (!stbtt_PackBegin(&pc, pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 1, 1);
  for (const Range& r : kRanges) {
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
    stbtt_PackFontRange(&pc, data.data(), 0, pixelSize, r.first, r.count, chars.data());
    for (int i = 0; i < r.count; ++i) {
      const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
      // An entry with neither pixels nor advance is left out, so Find falls back to '?'; a space
      // has no pixels but stays for its advance.
      if (c.x1 <= c.x0 && c.xadvance <= 0) continue;
      Glyph g;
      g.x0 = c.xoff;
      g.y0 = c.yoff;
      g.x1 = c.xoff2;
      g.y1 = c.yoff2;
      g.u0 = c.x0 / static_cast<float>(kAtlasSize);
      g.u1 = c.x1 / static_cast<float>(kAtlasSize);
      // The atlas's first row uploads as v = 0, so pack rows map straight to v.
      g.v0 = c.y0 / static_cast<float>(kAtlasSize);
      g.v1 = c.y1 / static_cast<float>(kAtlasSize);
      g.advance = c.xadvance;
      glyphs_[static_cast<uint32_t>(r.first + i)] = g;
    }
  }
  stbtt_PackEnd(&pc);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
  ascent_ = ascent * scale;
  // descent is normally negative, so subtracting it adds height: 800, -200 and a gap of 0 give
  // 1000 units, which at 32 pixels scale by 0.032 to 32.
  lineHeight_ = (ascent - descent + gap) * scale;
  auto q = glyphs_.find('?');
  if (q != glyphs_.end()) missing_ = q->second;

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels.data());
  // The minifying filter below samples mipmaps; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

const Glyph& FontAtlas::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? missing_ : it->second;
}

// Needs i below s.size() on entry, and consumes at least one byte even on bad input, so a loop
// over the text ends.
uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The shift leaves the lead byte's payload bits. For E2 82 AC, extra is 2 and cp goes 2, 130,
  // 8364, the euro sign.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace engine
