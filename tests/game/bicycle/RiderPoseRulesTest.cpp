/*
 * Checks the rider's pose rules as plain functions, with no engine running. BySpeed fills a Pose
 * from the bicycle's speed, direction and tilt; Follow moves a Lean towards the controls, and
 * Comeback returns it to the centre once they are let go. The lean tests call these with a fixed
 * time step, so each expected value is rate times step times number of calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/bicycle/RiderPoseRules.h"

using namespace RiderPoseRules;

namespace {

TEST(RiderPoseRules, PoseBySpeedAndTilt) {
  struct Case {
    const char* what;
    Bike bike;
    // An empty value means the rule leaves that layer alone, which differs from setting it to 0.
    // Near upright the foot weight is 1 - speed / 5, so 2.5 km/h gives 0.5. Tilt is measured the
    // short way round: 350 counts as 10 degrees and passes, 348 counts as 12 and does not.
    std::optional<float> footDown, reverse;
    float rightLeg;
    int leftLeg;
    float reverseSpeed;
  };
  // Legs start at 0.3 and 0 so that "left as it was" shows.
  const Case cases[] = {
      {"standing upright", {0, false, 0, 0}, 1.0f, std::nullopt, 0, 0, 0},
      {"rolling slowly", {2.5f, false, 0, 0}, 0.5f, std::nullopt, 0, 0, 0},
      {"rolled a little the other way", {2.5f, false, 350, 355}, 0.5f, std::nullopt, 0, 0, 0},
      {"leaning 20 degrees at 4 km/h", {4, false, 20, 0}, std::nullopt, std::nullopt, 0.3f, 0, 0},
      {"nose up 12 degrees at 4 km/h", {4, false, 0, 348}, std::nullopt, std::nullopt, 0.3f, 0, 0},
      {"at exactly 5 km/h", {5, false, 0, 0}, 0.0f, std::nullopt, 0, 0, 0},
      {"above 5 km/h", {5.1f, false, 30, 40}, 0.0f, 0.0f, 1, 1, 0},
      {"reversing at a standstill", {0, true, 0, 0}, 0.0f, 1.0f, 0, 0, 1},
      {"reversing fast and tilted", {12, true, 40, 0}, 0.0f, 1.0f, 0, 0, 1},
  };
  for (const Case& k : cases) {
    Pose p;
    p.IK_rightLegWeight = 0.3f;
    p.IK_leftLegWeight = 0;
    BySpeed(p, k.bike);
    EXPECT_EQ(p.footDownLayer, k.footDown) << k.what;
    EXPECT_EQ(p.reverseLayer, k.reverse) << k.what;
    EXPECT_FLOAT_EQ(p.IK_rightLegWeight, k.rightLeg) << k.what;
    EXPECT_EQ(p.IK_leftLegWeight, k.leftLeg) << k.what;
    EXPECT_TRUE(p.reverseSpeedSet) << k.what;
    EXPECT_EQ(p.reverseSpeed, k.reverseSpeed) << k.what;
    // Playback speed is touched only when reversing or above 5 km/h; exactly 5 still counts as
    // slow.
    if (k.bike.reversing || k.bike.speedKmh > 5)
      EXPECT_EQ(p.playbackSpeed, 1.0f) << k.what;
    else
      EXPECT_FALSE(p.playbackSpeed) << k.what;
  }
}

TEST(RiderPoseRules, SteeringLeansAtEightPerSecondAndComesBackAtSix) {
  const float dt = 1.0f / 60;
  Lean l;
  Controls right;
  right.Horizontal = 1;
  // Four steps of 8 / 60 give about 0.53. The ten that follow would lead to 1.87, but the lean
  // stops at the input of 1.
  for (int i = 0; i < 4; ++i)
    Follow(l, right, dt);
  EXPECT_NEAR(l.lean, 4 * 8 * dt, 1e-5f);
  for (int i = 0; i < 10; ++i)
    Follow(l, right, dt);
  EXPECT_EQ(l.lean, 1) << "never past the input";

  Controls none;
  for (int i = 0; i < 5; ++i)
    Comeback(l, none, dt);
  EXPECT_NEAR(l.lean, 1 - 5 * 6 * dt, 1e-5f);
  for (int i = 0; i < 100; ++i)
    Comeback(l, none, dt);
  // Each return step is 0.1 and is not cut short at the centre, so the lean ends near zero without
  // landing on it exactly.
  EXPECT_LE(std::abs(l.lean), 6 * dt) << "settles within one step of the centre";
  EXPECT_NE(l.lean, 0);

  Comeback(l, right, dt);
  float held = l.lean;
  Comeback(l, right, dt);
  EXPECT_EQ(l.lean, held) << "no return while steering";
}

TEST(RiderPoseRules, WeightShiftRatesAndTheOverdrivenButtons) {
  const float dt = 0.1f;
  Lean l;
  Controls c;
  c.HorizontalMassShift = -1;
  c.VerticalMassShift = 1;
  Follow(l, c, dt);
  // A sideways weight shift leans at 6 a second, slower than the 8 of steering, and the forward
  // shift moves at 3 a second.
  EXPECT_NEAR(l.lean, -0.6f, 1e-5f);
  EXPECT_NEAR(l.moveAlong, 0.3f, 1e-5f);
  c.VerticalMassShift = 0;
  Comeback(l, c, dt);
  EXPECT_NEAR(l.moveAlong, 0.3f - 0.2f, 1e-5f);
  for (int i = 0; i < 3; ++i)
    Comeback(l, c, dt);
  // The return runs at 2 a second, 0.2 a step, so the value stays within one step of the centre.
  EXPECT_LE(std::abs(l.moveAlong), 0.2f);
  EXPECT_NEAR(l.lean, -0.6f, 1e-5f) << "the held sideways shift keeps the lean";

  // The on-screen buttons give 1.1: the lean stops at the first step past 1.
  Lean b;
  Controls buttons;
  buttons.Horizontal = 1.1f;
  for (int i = 0; i < 20; ++i)
    Follow(b, buttons, 0.05f);
  // Twenty steps are far more than needed, and the lean rests at the input of 1.1 instead of being
  // cut to 1.
  EXPECT_NEAR(b.lean, 1.1f, 1e-5f);
}

}  // namespace
