#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation quaternion. Euler angles are degrees applied Z first, then X, then
// Y (about the fixed axes), and read back each in [0, 360): the game's angle
// tests ("roll below 70", "pitch between 180 and 350") rely on both.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  // Rotation whose forward (+Z) looks along `forward` with `up` as near to +Y
  // as it can be.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);

  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(const Vector3& v) const;
  // Same rotation (q and -q are equal), within float noise.
  bool operator==(const Quaternion& o) const {
    return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f;
  }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

// The products, normalising and inverse are on every path that moves or
// poses anything (a race runs them millions of times a second), so they are
// inline; the arithmetic is the same operations in the same order.
inline Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n < 1e-20f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quaternion Quaternion::normalized() const {
  float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-20f) return identity();
  return {x / n, y / n, z / n, w / n};
}

inline Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q×v) + 2q×(q×v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine
