/*
 * Turns a tween's elapsed fraction into its progress along a chosen curve. EaseValue settles both
 * ends and then picks a curve; most are written once in their "in" form, from which Out and InOut
 * derive the other two by mirroring.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. Since n equals d squared, the first reaches 1 at t = 1 / d; the
// second dips to 0.75 and its edges, 0.5 / d away, add back 0.25.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Runs the curve at half scale, then its mirror image. With Pow2, 0.25 gives 0.125 and 0.75 gives
// 0.875. The halves join at 0.5 because in(1) is 1.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float Pow2(float t) {
  return t * t;
}
float Pow3(float t) {
  return t * t * t;
}
float Pow4(float t) {
  return Pow2(t) * Pow2(t);
}
float Pow5(float t) {
  return Pow4(t) * t;
}
// Gives about 0.001 at t = 0, so the exact start depends on EaseValue's early return.
float Expo(float t) {
  return std::pow(2.0f, 10 * t - 10);
}
float Circ(float t) {
  return 1 - std::sqrt(1 - t * t);
}
float Sine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
// Negative until t reaches about 0.63, which is the pull backwards before the move.
float Back(float t) {
  return (kBack + 1) * t * t * t - kBack * t * t;
}
float Elastic(float t) {
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float Bounce(float t) {
  return 1 - OutBounce(1 - t);
}
float Out(float t, float (*in)(float)) {
  return 1 - in(1 - t);
}
}  // namespace

float EaseValue(Ease ease, float t) {
  // Written as a negation so that NaN also returns 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return Sine(t);
    case Ease::OutSine:
      return Out(t, Sine);
    case Ease::InOutSine:
      return InOut(t, Sine);
    case Ease::InQuad:
      return Pow2(t);
    case Ease::OutQuad:
      return Out(t, Pow2);
    case Ease::InOutQuad:
      return InOut(t, Pow2);
    case Ease::InCubic:
      return Pow3(t);
    case Ease::OutCubic:
      return Out(t, Pow3);
    case Ease::InOutCubic:
      return InOut(t, Pow3);
    case Ease::InQuart:
      return Pow4(t);
    case Ease::OutQuart:
      return Out(t, Pow4);
    case Ease::InOutQuart:
      return InOut(t, Pow4);
    case Ease::InQuint:
      return Pow5(t);
    case Ease::OutQuint:
      return Out(t, Pow5);
    case Ease::InOutQuint:
      return InOut(t, Pow5);
    case Ease::InExpo:
      return Expo(t);
    case Ease::OutExpo:
      return Out(t, Expo);
    case Ease::InOutExpo:
      return InOut(t, Expo);
    case Ease::InCirc:
      return Circ(t);
    case Ease::OutCirc:
      return Out(t, Circ);
    case Ease::InOutCirc:
      return InOut(t, Circ);
    case Ease::InBack:
      return Back(t);
    case Ease::OutBack:
      return Out(t, Back);
    case Ease::InOutBack:
      return InOut(t, Back);
    case Ease::InElastic:
      return Elastic(t);
    case Ease::OutElastic:
      return Out(t, Elastic);
    case Ease::InOutElastic:
      return InOut(t, Elastic);
    case Ease::InBounce:
      return Bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, Bounce);
  }
  return t;
}

}  // namespace engine
