/*
 * Rounding, interpolation, damping and noise on floats. The angle functions first reduce a
 * difference to the shorter way round, then step or blend as the plain ones do, so their results
 * can leave the 0 to 360 range. Nothing is kept between calls except the velocity that the caller
 * of the damping functions owns.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// nearbyint follows the current rounding mode; ties go to even only while that is the default.
float Mathf::Round(float v) {
  return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}

float Mathf::RoundTo(float v, int digits) {
  // Scaled in double so the float's exact binary value decides: 12.25f is a
  // true tie and goes to 12.2; 12.35f is slightly above and goes to 12.4.
  double scale = std::pow(10.0, digits);
  return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value: about 0.001 at 1000. The tiny second term lets two
  // zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}

float Mathf::InverseLerp(float a, float b, float v) {
  // Avoids dividing by zero. A reversed range works: from 10 to 0, 2.5 gives 0.75.
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 stays 4 within the period of 6, and 3 - |4 - 3| gives 2, on the way back.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) {
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + d * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot and jitter. A negative maxDelta moves away
  // from it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Steps from 350 towards 10 by 15 give 365, then 10 itself once the rest is within reach.
  return MoveTowards(current, current + d, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Critically damped spring (Game Programming Gems 4, 1.10), the usual
  // camera-follow smoother.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the distance the spring sees, and so its speed: maxSpeed 10 over 0.3 s pulls as if at
  // most 3 away.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step passed the real target from either side; the result then stops there with
  // zero velocity.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

namespace {
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float Hash(int x, int y) {
  // Unsigned arithmetic, so overflow wraps instead of being undefined, also for negative cells.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}
}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  // Floor keeps the fraction non-negative: -0.25 lies in cell -1 at 0.75.
  int xi = FloorToInt(x), yi = FloorToInt(y);
  float xf = x - static_cast<float>(xi), yf = y - static_cast<float>(yi);
  float u = Fade(xf), v = Fade(yf);
  float a = LerpUnclamped(Hash(xi, yi), Hash(xi + 1, yi), u);
  float b = LerpUnclamped(Hash(xi, yi + 1), Hash(xi + 1, yi + 1), u);
  return LerpUnclamped(a, b, v);
}

}  // namespace engine
