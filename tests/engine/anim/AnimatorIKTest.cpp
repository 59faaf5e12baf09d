/*
 * Solves arms built from bare transforms and measures where the hand ends up. In a frame the
 * animator first poses the bones from its clip, then calls OnAnimatorIK, where a test behaviour
 * sets goals, hints and weights, and then bends the arm to meet them. A test therefore fills in
 * the behaviour's fields, runs a frame and only then reads the transforms. Bones are looked up by
 * path through the animator's avatar, which some tests change while it is running.
 */
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets the left-hand goal from the IK callback, as a rider pins its grips.
class Reacher : public Behaviour {
 public:
  // In world space, as the tests compare it with hand->position().
  Vector3 target;
  Quaternion rotation;
  // By default the hand is pulled all the way to the target while its rotation is left to the
  // animation.
  float positionWeight = 1, rotationWeight = 0;
  bool useHint = false;
  Vector3 hint;
  // Gets one entry per call, so its size counts the callbacks and its values tell which layers
  // made them.
  std::vector<int> layers;
  Quaternion upperSeen;  // the upper arm's pose when the callback ran

  void OnAnimatorIK(int layerIndex) override {
    layers.push_back(layerIndex);
    auto* a = GetComponent<Animator>();
    // Read before any goal is set, so it shows the clip's pose and not the result of the solver.
    upperSeen = a->GetBoneTransform(HumanBodyBones::LeftUpperArm)->localRotation();
    a->SetIKPosition(AvatarIKGoal::LeftHand, target);
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, positionWeight);
    a->SetIKRotation(AvatarIKGoal::LeftHand, rotation);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, rotationWeight);
    a->SetIKHintPosition(AvatarIKHint::LeftElbow, hint);
    // The hint's position is handed over in any case; a weight of 0 is what switches it off.
    a->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, useHint ? 1.0f : 0.0f);
  }
};

// A left arm of two 0.3 m bones reaching out along -x from the shoulder at
// (−0.2, 1.4, 0), slightly bent at the elbow so the bend has a direction.
class AnimatorIKTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rider = GameObject::Create("rider");
    Transform* root = GameObject::Create("root", rider->transform())->transform();
    upper = Bone("lArm", root, {-0.2f, 1.4f, 0});
    lower = Bone("lForearm", upper, {-0.3f, 0, 0});
    hand = Bone("lHand", lower, {-0.3f, 0, 0});
    // Without this bend the three joints would lie on one line, and the elbow would have no side
    // to fold to.
    lower->SetLocalRotation(Quaternion::Euler(0, 10, 0));

    animator = rider->AddComponent<Animator>();
    // Paths start below the rider, which carries the animator, and must follow the names given to
    // the bones above.
    animator->avatar.bones = {{HumanBodyBones::LeftUpperArm, "root/lArm"},
                              {HumanBodyBones::LeftLowerArm, "root/lArm/lForearm"},
                              {HumanBodyBones::LeftHand, "root/lArm/lForearm/lHand"}};
    auto c = std::make_shared<AnimatorController>();
    auto hang = std::make_shared<AnimationClip>("hang", 1.0f, true);
    // Holds just the upper arm, at 20 degrees about z. This is the pose the callback should find
    // and the hand should return to.
    hang->Hold("root/lArm", Quaternion::Euler(0, 0, 20));
    auto& base = c->AddLayer("Base");
    // Layer 0 asks for the IK callback; the tests below expect calls from this layer alone.
    base.ikPass = true;
    base.AddState("Hang", ClipMotion(hang));
    c->AddLayer("Upper").AddState("Idle");  // no IK pass: no callback for it
    animator->SetController(c);
    reacher = rider->AddComponent<Reacher>();
  }
  // The local offset is also the length of the bone above: {-0.3, 0, 0} puts the joint 0.3 m from
  // its parent.
  static Transform* Bone(const char* name, Transform* parent, Vector3 local) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
  }

  GameObject* rider = nullptr;
  Transform *upper = nullptr, *lower = nullptr, *hand = nullptr;
  Animator* animator = nullptr;
  Reacher* reacher = nullptr;
};

TEST_F(AnimatorIKTest, CallbackRunsAfterThePoseForEachIKLayer) {
  // With no weight the hand stays where the clip puts it, which gives the animated position to
  // compare with later.
  reacher->positionWeight = 0;
  Frames(2);
  // Two frames with one IK layer make two calls, both for layer 0. Had the upper layer been called
  // as well, the list would be 0, 1, 0, 1.
  EXPECT_EQ(reacher->layers, (std::vector<int>{0, 0}));
  EXPECT_TRUE(reacher->upperSeen == Quaternion::Euler(0, 0, 20));

  Vector3 animated = hand->position();
  reacher->positionWeight = 1;
  const Vector3 shoulder(-0.2f, 1.4f, 0);
  // Starts 30% of the way from the animated hand to the shoulder and then moves a little aside.
  // That keeps it inside the arm's 0.6 m reach and clear of the animated position.
  reacher->target = Vector3::Lerp(animated, shoulder, 0.3f) + Vector3(0, -0.05f, 0.1f);
  Frames(1);
  EXPECT_LT(Vector3::Distance(hand->position(), reacher->target), 0.01f);
  reacher->SetEnabled(false);  // nobody sets the goal: the hand goes back to its animation
  Frames(1);
  EXPECT_LT(Vector3::Distance(hand->position(), animated), 1e-4f);
  // The weight drops back to 0 by itself, so a goal has to be set again in each frame it should
  // hold.
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
}

TEST_F(AnimatorIKTest, HandReachesReachableTargetsWithinACentimetre) {
  const Vector3 shoulder(-0.2f, 1.4f, 0);
  // The distances run from about 0.12 m, with the arm nearly folded, to 0.59 m, just short of its
  // full 0.6 m.
  for (Vector3 offset :
       {Vector3(-0.4f, 0, 0.1f), Vector3(-0.3f, -0.3f, 0.2f), Vector3(0, -0.55f, 0),
        Vector3(-0.1f, 0.2f, 0.3f), Vector3(-0.59f, 0, 0), Vector3(0.1f, 0.05f, 0.05f)}) {
    reacher->target = shoulder + offset;
    Frames(1);
    EXPECT_LT(Vector3::Distance(hand->position(), reacher->target), 0.01f)
        << "offset " << offset.x << "," << offset.y << "," << offset.z;
    // The solver may only turn the bones: the hand must not get to its target by stretching the
    // upper arm.
    EXPECT_NEAR(Vector3::Distance(upper->position(), lower->position()), 0.3f, 1e-4f);
  }
}

TEST_F(AnimatorIKTest, OutOfReachStretchesTowardsTheTarget) {
  const Vector3 shoulder(-0.2f, 1.4f, 0);
  reacher->target = shoulder + Vector3(-2, 0, 0);
  Frames(1);
  Vector3 reach = hand->position() - shoulder;
  // Both bones in line give 0.3 + 0.3 = 0.6 m, far short of the 2 m asked for.
  EXPECT_NEAR(reach.magnitude(), 0.6f, 0.002f);
  // A dot product above 0.999 leaves less than 3 degrees between the arm and the direction of the
  // target.
  EXPECT_GT(Vector3::Dot(reach.normalized(), Vector3::left()), 0.999f);
}

TEST_F(AnimatorIKTest, HintChoosesTheBendAndWeightsBlend) {
  const Vector3 shoulder(-0.2f, 1.4f, 0);
  reacher->target = shoulder + Vector3(-0.4f, 0, 0);
  reacher->useHint = true;
  for (float side : {1.0f, -1.0f}) {
    reacher->hint = shoulder + Vector3(-0.2f, 0.5f * side, 0);
    Frames(1);
    EXPECT_LT(Vector3::Distance(hand->position(), reacher->target), 0.01f);
    // At 0.4 m the elbow stands sqrt(0.3² - 0.2²), about 0.22 m, off the line from shoulder to
    // hand, so 0.1 leaves room. Multiplying by side lets one check serve for both directions.
    EXPECT_GT((lower->position().y - shoulder.y) * side, 0.1f) << "elbow towards the hint";
  }

  reacher->useHint = false;
  // Runs one frame without a goal to get the animated position afresh, since the frames before it
  // moved the hand.
  reacher->positionWeight = 0;
  Frames(1);
  Vector3 animated = hand->position();
  reacher->positionWeight = 0.5f;
  reacher->rotationWeight = 1;
  reacher->rotation = Quaternion::Euler(30, 60, 0);
  reacher->target = Vector3::Lerp(animated, shoulder, 0.4f);
  Frames(1);
  // Half the weight covers half the way: the target lies 0.4 along the line to the shoulder, so
  // the hand stops at 0.2.
  EXPECT_LT(Vector3::Distance(hand->position(), Vector3::Lerp(animated, shoulder, 0.2f)), 0.01f);
  // The rotation has its own weight and must arrive in full, although the position goes only
  // halfway.
  EXPECT_LT(Quaternion::Angle(hand->rotation(), reacher->rotation), 0.1f);
}

}  // namespace

namespace {

// Bones are found by path once; a bone made again under the same path, or an
// avatar pointed elsewhere, is found anew.
TEST_F(AnimatorIKTest, BoneLookupFollowsRebuiltBonesAndAvatarChanges) {
  Frames(1);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), hand);
  // The lookup above has already found this bone, so the next one must notice that it is gone and
  // not return the old pointer. From here on the fixture's hand must not be used.
  DestroyImmediate(hand->gameObject());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
  Transform* again = Bone("lHand", lower, {-0.3f, 0, 0});
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), again);
  // Changed in place, without telling the animator; the next lookup has to see it.
  animator->avatar.bones[HumanBodyBones::LeftHand] = "root/lArm/lForearm";
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), lower);
  // A bone the avatar does not list gives null.
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

// The animator keeps the behaviours it calls back; one added later is heard
// from, one switched off or taken away is not.
TEST_F(AnimatorIKTest, IKCallbackReachesBehavioursAddedAndSkipsOnesGone) {
  Frames(1);
  // A second Reacher on the same rider. Its weight is 0, as this test counts calls and does not
  // look at the hand.
  auto* late = rider->AddComponent<Reacher>();
  late->positionWeight = 0;
  Frames(1);
  EXPECT_EQ(late->layers.size(), 1u);
  late->SetEnabled(false);
  Frames(1);
  // Still 1: the frame passed without a call while it was switched off.
  EXPECT_EQ(late->layers.size(), 1u);
  size_t before = reacher->layers.size();
  DestroyImmediate(reacher);
  // The fixture's pointer would otherwise refer to a destroyed behaviour.
  reacher = nullptr;
  late->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(late->layers.size(), 2u);
  // Shows that the destroyed behaviour had been called before, so the animator really had
  // something to drop.
  EXPECT_GT(before, 0u);
}

// A chain with a twist bone between the upper and lower bones solves as
// well as one without, rotation goal included.
class RightReacher : public Behaviour {
 public:
  Vector3 target;
  Quaternion rotation = Quaternion::Euler(0, 45, 20);
  void OnAnimatorIK(int) override {
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(AvatarIKGoal::RightHand, target);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKRotation(AvatarIKGoal::RightHand, rotation);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
  }
};

TEST_F(AnimatorIKTest, ChainWithABoneBetweenReachesItsTargets) {
  Transform* root = rider->transform()->Find("root");
  Transform* arm = Bone("rArm", root, {0.2f, 1.4f, 0});
  // The twist bone splits the upper arm into 0.15 + 0.15 m, so the forearm is not a direct child
  // of the upper bone, yet the arm still reaches 0.6 m.
  Transform* twist = Bone("rTwist", arm, {0.15f, 0, 0});
  Transform* forearm = Bone("rForearm", twist, {0.15f, 0, 0});
  forearm->SetLocalRotation(Quaternion::Euler(0, -10, 0));
  Transform* rHand = Bone("rHand", forearm, {0.3f, 0, 0});
  // Added after the controller was set, so the right arm must be picked up by an animator that
  // already exists.
  animator->avatar.bones[HumanBodyBones::RightUpperArm] = "root/rArm";
  animator->avatar.bones[HumanBodyBones::RightLowerArm] = "root/rArm/rTwist/rForearm";
  animator->avatar.bones[HumanBodyBones::RightHand] = "root/rArm/rTwist/rForearm/rHand";
  auto* right = rider->AddComponent<RightReacher>();
  // Both targets lie less than 0.5 m from the shoulder, within reach, so position and rotation can
  // be met together.
  for (Vector3 offset : {Vector3(0.4f, 0, 0.1f), Vector3(0.3f, -0.3f, 0.2f)}) {
    right->target = Vector3(0.2f, 1.4f, 0) + offset;
    Frames(1);
    EXPECT_LT(Vector3::Distance(rHand->position(), right->target), 0.01f);
    EXPECT_LT(Quaternion::Angle(rHand->rotation(), right->rotation), 0.1f);
  }
}

}  // namespace
