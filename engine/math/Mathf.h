/*
 * Stateless scalar helpers, the short ones inline. Clamp and Repeat carry much of the rest:
 * Clamp01 bounds the blend factor of the interpolations, and Repeat folds angles and periodic
 * values into one period. The damping functions work on a velocity the caller passes by reference,
 * and their shorter overloads forward with no speed limit.
 */
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the semantics game code was tuned against: Round is
// half-to-even, Sign(0) is 1, angles are in degrees.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float, not the rounding step near 1: 1 + Epsilon is still 1. For
  // comparing computed values, Approximately has a tolerance that scales.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  // A NaN makes the comparison false, so the second argument is returned: Min(NaN, 1) is 1, but
  // Min(1, NaN) is NaN. Max behaves alike.
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // Expects lo <= hi. NaN fails both tests and passes through unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Log10(float v) { return std::log10(v); }
  // The trigonometric functions take and return radians, unlike the angle helpers below: write
  // Sin(90 * Deg2Rad) to get 1.
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Tan(float v) { return std::tan(v); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Rounds down, where a bare cast would go towards zero: -0.25 gives -1, not 0. The result must
  // fit an int.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

  // Half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
  static float Round(float v);
  static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
  // Rounds to `digits` decimals, ties to even, as the speed read-outs need.
  static float RoundTo(float v, int digits);

  static bool Approximately(float a, float b);

  // Holds at the ends: from 10 to 20, t = 1.5 gives 20, where LerpUnclamped gives 25.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor wraps negative values upwards: -30 with length 360 gives 330. The clamp catches
    // rounding error, and the result can equal `length` itself, as when a tiny negative t is added
    // to 360.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length);
  static float SmoothStep(float from, float to, float t);

  // `velocity` is both read and written: keep one variable per smoothed value, start it at 0 for a
  // value at rest, and pass it again on the next call. Sharing it between two values would mix
  // their motion.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime) {
    // An infinite limit makes the distance clamp in the full version a no-op.
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime) {
    return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
  }

  // Smooth value noise in [0, 1], for terrain and wobble.
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
