/*
 * A small value type for colour arithmetic on four floats. Arithmetic applies to alpha as well and
 * does not clamp, so sums may pass 1 until ToRGBA32 clamps them.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// Linear RGBA in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0..255 components, as colours are usually written down.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // The float divisor avoids integer division. Inputs are not clamped, so 510 gives 2.0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // From "#RRGGBB" or "#RRGGBBAA"; false leaves `out` alone.
  static bool TryParseHtml(const char* text, Color& out);

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Green is 0.92 and blue 0.016, so this differs from FromBytes(255, 255, 0).
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // The tolerance absorbs rounding yet is far below one byte step, about 0.0039, so adjacent byte
  // levels stay distinct. Being approximate, equality is not transitive.
  bool operator==(const Color& o) const {
    return Mathf::Abs(r - o.r) < 1e-4f && Mathf::Abs(g - o.g) < 1e-4f &&
           Mathf::Abs(b - o.b) < 1e-4f && Mathf::Abs(a - o.a) < 1e-4f;
  }
  bool operator!=(const Color& o) const { return !(*this == o); }

  static Color Lerp(const Color& x, const Color& y, float t) {
    // Clamping t keeps the result between x and y, with no extrapolation.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  uint32_t ToRGBA32() const;
};

}  // namespace engine
