#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Mathf, RoundIsHalfToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.51f, 3}, {-0.4f, 0}};
  for (auto c : cases)
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
  // Tenths, as the speed read-out uses: 12.25 is an exact tie in binary.
  EXPECT_FLOAT_EQ(Mathf::RoundTo(12.25f, 1), 12.2f);
  EXPECT_FLOAT_EQ(Mathf::RoundTo(12.75f, 1), 12.8f);
  EXPECT_FLOAT_EQ(Mathf::RoundTo(3.14159f, 1), 3.1f);
}

TEST(Mathf, AnglesTakeTheShortArc) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  float v = 0, a = 350;
  for (int i = 0; i < 200; ++i)
    a = Mathf::SmoothDampAngle(a, 10, v, 0.1f, 0.02f);
  // Went up through 360 to 370 (the same heading as 10), never down through 180.
  EXPECT_NEAR(a, 370, 0.01f);
  v = 0;
  float b = 350;
  b = Mathf::SmoothDampAngle(b, 10, v, 0.3f, 0.02f);
  EXPECT_GT(b, 350);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  float v = 0, x = 0;
  float maxSeen = 0;
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    maxSeen = std::max(maxSeen, x);
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  EXPECT_LE(maxSeen, 10.0f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Yaw 90 turns forward to the right.
  ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // Pitch 90 turns forward down (left-handed, X right).
  ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // Roll first, then pitch, then yaw: up rolled 90 about Z points left, and
  // pitching does not move a vector lying on the X axis, yaw 90 takes -X to +Z.
  ExpectVec(Quaternion::Euler(30, 90, 90) * Vector3::up(), Vector3::forward());
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
      {{20, 30, 40}, {20, 30, 40}}, {{0, 0, -70}, {0, 0, 290}}, {{300, 200, 100}, {300, 200, 100}},
      {{10, 370, 0}, {10, 10, 0}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    ExpectVec(e, c.out, 0.01f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
  // Pitch past 90 comes back as the equivalent yaw/roll flipped form.
  Quaternion q = Quaternion::Euler(120, 0, 0);
  EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q);
}

TEST(Quaternion, LookRotationAndInverse) {
  Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
  ExpectVec(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  EXPECT_NEAR(q.eulerAngles().y, 45, 0.01f);
  ExpectVec(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
  ExpectVec(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(),
            Vector3::right());
}

TEST(Matrix4x4, TrsMatchesQuaternionAndInverts) {
  Quaternion r = Quaternion::Euler(10, 20, 30);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 2, 2});
  Vector3 p{0.5f, -1, 4};
  ExpectVec(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + r * (p * 2));
  ExpectVec(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
  AnimationCurve lin = AnimationCurve::Linear(0, 0, 10, 100);
  EXPECT_NEAR(lin.Evaluate(2.5f), 25, 1e-3f);
  EXPECT_FLOAT_EQ(lin.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(50), 100);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents start slow
  AnimationCurve empty;
  EXPECT_FLOAT_EQ(empty.Evaluate(3), 0);
}

}  // namespace
