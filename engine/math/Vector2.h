/*
 * Provides 2D vector arithmetic on plain values, with lengths, angles and limited steps built on
 * top. The methods rest on sqrMagnitude and Dot, and those that divide by a length check it first,
 * so a zero vector gives a defined result. Only the compound assignments change the object they
 * are called on.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Explicit because it drops z; a 3D value must not lose its depth unnoticed.
  constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
  constexpr explicit operator Vector3() const { return {x, y, 0}; }

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Compares the squared distance, so vectors less than 1e-5 apart are equal. Such equality does
  // not chain: a == b and b == c do not give a == c.
  bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector2& o) const { return !(*this == o); }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
  }
  // The m > 0 test matters when maxLength is negative: a zero vector would otherwise be divided by
  // its own length.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v / m * maxLength : v;
  }
  // From (0, 0) to (3, 4) with maxDelta 1 the distance is 5 and the result is (0.6, 0.8). Within
  // maxDelta it returns the target exactly, so repeated steps do arrive.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static float Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN,
    // so it is clamped.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};

constexpr Vector2 operator*(float s, const Vector2& v) {
  return v * s;
}

}  // namespace engine
