/*
 * Converts colours from hex text and to packed 32-bit integers.
 */
#include "engine/math/Color.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so "#FF8000" gives 255, 128, 0, 255. The output is written only after all
  // digits pass.
  int v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = Hex(text[1 + 2 * i]), lo = Hex(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    v[i] = hi * 16 + lo;
  }
  out = FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

uint32_t Color::ToRGBA32() const {
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. Red lands in the lowest byte.
  auto c = [](float f) { return static_cast<uint32_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
  return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace engine
