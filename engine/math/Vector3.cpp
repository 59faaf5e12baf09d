/*
 * Implements the longer vector operations: limited steps, projections, angles and damped
 * following. ProjectOnPlane builds on Project, SignedAngle on Angle, and SmoothDamp on
 * ClampMagnitude. Nothing is kept between calls here; the velocity that SmoothDamp carries on
 * belongs to its caller.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

namespace engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = v.sqrMagnitude();
  // The root is taken only when the vector is too long. An infinite maxLength never passes the
  // test, which is how uncapped damping works.
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sq = Dot(onNormal, onNormal);
  if (sq < 1e-12f) return zero();
  // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0, 0)
  // is 6 / 4 times (2, 0, 0), or (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

// The normal must have unit length; (1, -1, 0) off (0, 1, 0) gives (1, 1, 0). Flipping the
// normal's sign changes nothing.
Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - normal * (2.0f * Dot(direction, normal));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  float s = Dot(axis, Cross(from, to));
  // Parallel or opposite vectors have a zero cross product, so their angle comes back positive.
  return s < 0.0f ? -a : a;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Per-component damping with the magnitude clamp applied to the whole change,
  // so diagonal motion is not faster than straight motion.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for x >= 0, which keeps long time steps stable.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTo = target;
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  // The working goal moves closer when the change was shortened, so that t + change is still the
  // current position.
  Vector3 t = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vector3 output = t + (change + temp) * e;
  // A positive dot product means the step went past the target. It then stops there with zero
  // velocity instead of swinging back.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
  }
  return output;
}

}  // namespace engine
