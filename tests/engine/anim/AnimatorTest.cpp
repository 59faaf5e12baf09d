/*
 * Exercises the animator from outside: a test builds a controller in code, hands it to the
 * animator on a small character, steps frames and reads back the state info or the arm's roll.
 * Most clips hold one fixed angle, so the roll alone tells which clips were mixed and in what
 * share. Layers, states and transitions are all in place before SetController. Parameters are set
 * between frames, and the next stepped frame shows their effect.
 */
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Type = AnimatorControllerParameterType;

namespace {

// A character with one bone "root/Arm" that clips turn about Z.
class AnimatorTest : public spokes::test::EngineTest {
 protected:
  // The base SetUp comes first, since the objects are made in the engine it prepares. The clip
  // path "root/Arm" starts below the character, the object that carries the animator, so renaming
  // either child would leave the clips with nothing to turn.
  void SetUp() override {
    EngineTest::SetUp();
    character = GameObject::Create("character");
    arm = GameObject::Create("Arm", GameObject::Create("root", character->transform())->transform())
              ->transform();
    animator = character->AddComponent<Animator>();
  }

  // The angle is the same at every moment of the clip, so checks on the roll do not depend on clip
  // time. Length and loop matter only where a transition waits for the clip to end.
  static std::shared_ptr<AnimationClip> Pose(const char* name, float zDegrees, float length = 1,
                                             bool loop = true) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->Hold("root/Arm", Quaternion::Euler(0, 0, zDegrees));
    return clip;
  }
  // The arm's roll in (-180, 180].
  float ArmZ() const {
    // A roll of -30 may read back as 330; taking off 360 gives -30 again, so tests can expect
    // negative angles.
    float z = arm->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  GameObject* character = nullptr;
  Transform* arm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersIntsAndBoolsFireTransitionsAndTriggersAreSpent) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("hop", Type::Trigger).AddParameter("stunt", Type::Int);
  c->AddParameter("down", Type::Bool);
  auto& base = c->AddLayer("Base");
  base.AddState("Ride", ClipMotion(Pose("ride", 0)));
  // With no conditions, the exit time of 1 is the only gate: the way back to Ride opens once the
  // 0.5 s clip has run its full length.
  base.AddState("Hop", ClipMotion(Pose("hop", 40, 0.5f, false)))
      .transitions.push_back({"Ride", {}, 0, true, 1});
  base.AddState("Stunt", ClipMotion(Pose("stunt", 90)))
      .transitions.push_back({"Ride", {{AnimatorConditionMode::NotEqual, "stunt", 2}}, 0});
  base.AddState("Down", ClipMotion(Pose("down", -30)));
  // These can fire from whichever state is current, so Ride needs no transitions of its own. Their
  // fade time is 0, which is why a single frame is enough to show the new state at its full angle.
  base.anyStateTransitions = {
      {"Hop", {{AnimatorConditionMode::If, "hop", 0}}, 0},
      {"Stunt", {{AnimatorConditionMode::Equals, "stunt", 2}}, 0},
      {"Down", {{AnimatorConditionMode::If, "down", 0}}, 0},
  };
  animator->SetController(c);

  // Ride was added first and no condition holds yet, so the layer starts there.
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ride"));
  animator->SetTrigger("hop");
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hop"));
  EXPECT_NEAR(ArmZ(), 40, 0.01f);
  EXPECT_FALSE(animator->GetBool("hop")) << "the transition spends its trigger";
  Advance(0.55f);  // a once-clip waits for its exit time, then goes back
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ride"));

  animator->SetInteger("stunt", 2);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stunt"));
  Frames(5);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stunt")) << "no self-transition";
  // An Int keeps its value until it is set again, unlike a trigger. Setting -1 makes NotEqual 2
  // true and Equals 2 false together, so the state returns to Ride and stays there.
  animator->SetInteger("stunt", -1);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ride"));

  animator->SetBool("down", true);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Down"));
  EXPECT_NEAR(ArmZ(), -30, 0.01f);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsDuration) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("go", Type::Trigger);
  auto& base = c->AddLayer("Base");
  base.AddState("A", ClipMotion(Pose("a", 0)))
      .transitions.push_back({"B", {{AnimatorConditionMode::If, "go", 0}}, 0.5f});
  base.AddState("B", ClipMotion(Pose("b", 60)));
  animator->SetController(c);
  // Lets A become the current state before the trigger is set, so the fade has a pose to start
  // from.
  Frames(1, 0.1f);
  animator->SetTrigger("go");
  Frames(1, 0.1f);  // fires this frame; the fade is 0.1 s along
  EXPECT_TRUE(animator->IsInTransition(0));
  // 0.1 s of a 0.5 s fade is 0.2 of the way from 0 to 60 degrees, which is 12. The wide tolerance
  // leaves room for a blend that is not quite linear in angle.
  EXPECT_NEAR(ArmZ(), 12, 0.5f);
  // Now 0.3 s along: 0.3 / 0.5 = 0.6, and 0.6 of 60 is 36.
  Frames(2, 0.1f);
  EXPECT_NEAR(ArmZ(), 36, 0.5f);
  // At 0.6 s the fade has passed its 0.5 s, so B counts alone and the tolerance can be tight
  // again.
  Frames(3, 0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(ArmZ(), 60, 0.01f);
}

TEST_F(AnimatorTest, LayerWeightBlendsOverTheLayersBelow) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Ride", ClipMotion(Pose("ride", 0)));
  c->AddLayer("Stunts").AddState("Idle");  // no motion: leaves the base alone
  // Added third, so this is layer 2 in the calls below. It starts at weight 0 and adds nothing
  // until a weight is set.
  c->AddLayer("Reverse", 0).AddState("Back", ClipMotion(Pose("back", 80)));
  animator->SetController(c);

  struct Case {
    float weight, want;
  };
  // The base holds 0 degrees and this layer 80, so weight 0.25 gives 20. Weight 3 blends as 1 and
  // gives 80, not 240.
  for (Case k : {Case{0, 0}, Case{0.25f, 20}, Case{0.5f, 40}, Case{1, 80}, Case{3, 80}}) {
    animator->SetLayerWeight(2, k.weight);
    Frames(1);
    EXPECT_NEAR(ArmZ(), k.want, 0.05f) << "weight " << k.weight;
  }
  EXPECT_EQ(animator->GetLayerWeight(2), 3) << "kept as set, clamped only when blending";
  animator->SetLayerWeight(0, 0);
  Frames(1);
  EXPECT_NEAR(ArmZ(), 80, 0.05f) << "the base layer always counts in full";
}

TEST_F(AnimatorTest, BlendTreeMixesChildrenByItsParameter) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("lean", Type::Float);
  auto tree = std::make_shared<BlendTree>();
  tree->blendParameter = "lean";
  tree->children = {{ClipMotion(Pose("left", -40)), -1},
                    {ClipMotion(Pose("mid", 0)), 0},
                    {ClipMotion(Pose("right", 40)), 1}};
  c->AddLayer("Base").AddState("Ride", TreeMotion(tree));
  animator->SetController(c);
  struct Case {
    float lean, want;
  };
  // Between two thresholds the neighbours share the weight: lean 0.25 takes a quarter of "right"
  // and three quarters of "mid", so 10 degrees. Below the lowest threshold, as at -2, "left"
  // counts alone and nothing is extrapolated.
  for (Case k : {Case{-2, -40}, Case{-0.5f, -20}, Case{0, 0}, Case{0.25f, 10}, Case{1, 40}}) {
    animator->SetFloat("lean", k.lean);
    Frames(1);
    // Children mix as normalised quaternion sums: close to, not exactly, linear in angle.
    EXPECT_NEAR(ArmZ(), k.want, 0.2f) << "lean " << k.lean;
  }
}

TEST_F(AnimatorTest, ClipTimeFollowsAnimatorAndStateSpeed) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("rate", Type::Float);
  auto swing = std::make_shared<AnimationClip>("swing", 2.0f, false);
  swing->AddRotationKey("root/Arm", 0, Quaternion::Euler(0, 0, 0));
  swing->AddRotationKey("root/Arm", 2, Quaternion::Euler(0, 0, 80));
  auto& state = c->AddLayer("Base").AddState("Swing", ClipMotion(swing));
  state.speedParameter = "rate";
  animator->SetController(c);
  // A Float parameter starts at 0, and as this one multiplies the state's speed, the clip would
  // stand still without it.
  animator->SetFloat("rate", 1);

  animator->speed = 0.5f;
  Frames(10, 0.1f);  // 1 s of game time at half speed: a quarter of the clip
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
  EXPECT_NEAR(ArmZ(), 20, 0.1f);
  animator->SetFloat("rate", 2);  // the state's speed multiplies the animator's
  // Adds 0.5 s * 0.5 * 2 = 0.5 s of clip time to the 0.5 s already played: 1 s of a 2 s clip.
  Frames(5, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  Time::timeScale = 0;
  Frames(5, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f)
      << "frozen game time freezes the clip";
  Time::timeScale = 1;
  animator->speed = 1;
  Frames(20, 0.1f);  // past the end: a once-clip holds its last frame
  EXPECT_NEAR(ArmZ(), 80, 0.01f);
  animator->Play("Swing", 0, 0.5f);
  // A frame of zero length samples the pose at the requested half-way point without moving the
  // clip on.
  Frames(1, 0.0f);
  EXPECT_NEAR(ArmZ(), 40, 0.1f);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("lean", Type::Float);
  c->AddLayer("Base").AddState("Ride", ClipMotion(Pose("ride", 0)));
  animator->SetController(c);
  animator->SetFloat("leen", 1);
  animator->SetFloat("leen", 1);
  animator->SetInteger("lean", 3);  // right name, wrong type
  EXPECT_EQ(animator->GetFloat("lean"), 0);
  // The two "leen" calls share one warning and the wrong type gives the second; a warning for each
  // call would make three.
  int warnings = 0;
  for (const auto& line : Log::Captured())
    if (line.text.find("parameter") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 2);
}

}  // namespace
