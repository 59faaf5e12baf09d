/*
 * Builds the rider's body on a plain rig of handlebar and crank, then checks its skeleton, its
 * animator layers and the inverse kinematics that hold hands and feet to their targets. Each test
 * mounts a body, adds a sitting component where it needs one, changes a pose or a switch, and runs
 * a frame before measuring. Contact is judged by the distance between a bone and its target: under
 * 1 cm is pinned, over 2 cm is let go.
 */
#include <string>

#include "content/prefabs/Rider.h"
#include "engine/anim/Animator.h"
#include "game/bicycle/RiderSit.h"
#include "game/bicycle/biker_logic_mecanim_OnlyIK.h"
#include "tests/content/RiderRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RiderPrefabTest : public spokes::test::EngineTest {
 protected:
  // Adds the sitting component and hands it the targets that BuildRiderBody made; without this
  // wiring it has nothing to pin the limbs to.
  RiderSit* Sit(const content::RiderBody& r) {
    auto* sit = r.rider->AddComponent<RiderSit>();
    sit->IK_rightHandTarget = r.rightHandTarget;
    sit->IK_leftHandTarget = r.leftHandTarget;
    sit->IK_rightLegTarget = r.rightLegTarget;
    sit->IK_leftLegTarget = r.leftLegTarget;
    sit->fakeCharPhysJoint = r.fakeCharPhysJoint;
    return sit;
  }
  static float Gap(Animator* a, HumanBodyBones bone, Transform* target) {
    return Vector3::Distance(a->GetBoneTransform(bone)->position(), target->position());
  }
};

TEST_F(RiderPrefabTest, SkeletonHasTheSharedBonesMeshesAndEveryControllerName) {
  spokes::test::RiderRig rig;
  content::RiderBody r = content::BuildRiderBody(rig.Mount());
  for (const char* path : kRiderBonePaths)
    EXPECT_NE(r.rider->transform()->Find(path), nullptr) << path;
  EXPECT_NE(r.rider->transform()->Find("Body"), nullptr);
  EXPECT_NE(r.rider->transform()->Find("helmet"), nullptr);

  Animator* a = r.animator;
  // Fatal, because the weights and states of layers 2 and 3 are read below.
  ASSERT_EQ(a->layerCount(), 4);
  EXPECT_EQ(a->GetLayerWeight(2), 0);
  EXPECT_EQ(a->GetLayerWeight(3), 0);
  // StuntAnim holds -1 while no numbered stunt is asked for; 0 to 6 select one.
  EXPECT_EQ(a->GetInteger("StuntAnim"), -1);
  Frames(1);
  for (const char* trigger : {"bunnyHop", "manual", "backflip360", "rightflip180"}) {
    a->SetTrigger(trigger);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName(trigger)) << trigger;
    Advance(2.5f);  // each plays once, then the stunt layer idles again
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Idle")) << trigger;
  }
  // Unlike the triggers above, a numbered stunt is ended by hand: setting 3 enters StuntAnim3, and
  // setting -1 leads back to Idle.
  for (int k = 0; k <= 6; ++k) {
    a->SetInteger("StuntAnim", k);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("StuntAnim" + std::to_string(k)));
    Advance(0.5f);
    a->SetInteger("StuntAnim", -1);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
    Advance(0.3f);  // the fade back ends before the next stunt can start
  }
  // Both layers sit in their own state even at weight 0, so raising the weight is enough to show
  // the pose.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(2).IsName("PedalBackwards"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(3).IsName("FootDown"));
}

TEST_F(RiderPrefabTest, HandsAndFeetSitOnGripsAndPedalsWithinACentimetre) {
  spokes::test::RiderRig rig;
  content::RiderBody r = content::BuildRiderBody(rig.Mount());
  Sit(r);
  Animator* a = r.animator;
  // Steering, turning the crank and leaning the body all keep the pins.
  struct Case {
    float steer, crank, lean, along;
  };
  // Each case moves several things at once. A quarter turn of the crank, for instance, swings a
  // pedal's 0.17 m offset from fore-and-aft to vertical while the handlebar is turned 20 degrees
  // and the body leans fully.
  for (Case k :
       {Case{0, 0, 0, 0}, Case{20, 90, 1, 0}, Case{-20, 180, -1, 1}, Case{10, 270, 0.5f, -0.5f}}) {
    rig.handlebar->SetLocalEulerAngles({0, k.steer, 0});
    rig.crank->SetLocalEulerAngles({k.crank, 0, 0});
    a->SetFloat("lean", k.lean);
    a->SetFloat("moveAlong", k.along);
    // The limbs are solved during the frame, so measuring before it would compare the old pose
    // with the moved targets.
    Frames(1);
    EXPECT_LT(Gap(a, HumanBodyBones::RightHand, r.rightHandTarget), 0.01f) << k.steer;
    EXPECT_LT(Gap(a, HumanBodyBones::LeftHand, r.leftHandTarget), 0.01f) << k.steer;
    EXPECT_LT(Gap(a, HumanBodyBones::RightFoot, r.rightLegTarget), 0.01f) << k.crank;
    EXPECT_LT(Gap(a, HumanBodyBones::LeftFoot, r.leftLegTarget), 0.01f) << k.crank;
  }
}

TEST_F(RiderPrefabTest, SitSwitchesReleaseLimbsAndTheBodyFollowsTheJoint) {
  spokes::test::RiderRig rig;
  content::RiderBody r = content::BuildRiderBody(rig.Mount());
  RiderSit* sit = Sit(r);
  Animator* a = r.animator;
  r.rider->transform()->SetLocalEulerAngles({0, 0, 7});
  // The rider should take pitch and yaw from the joint but not its roll of 30. The yaw of -8 reads
  // back as 352, since angles are reported from 0 to 360.
  r.fakeCharPhysJoint->SetLocalEulerAngles({12, -8, 30});
  Frames(1);
  Vector3 e = r.rider->transform()->localEulerAngles();
  EXPECT_NEAR(e.x, 12, 0.01f);
  EXPECT_NEAR(e.y, 352, 0.01f);
  EXPECT_NEAR(e.z, 7, 0.01f) << "the rider keeps its own roll";

  sit->useFootOnly = false;
  Frames(1);
  EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0);
  EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
  // Switched back on first, so that what follows is the effect of useIk alone.
  sit->useFootOnly = true;
  sit->useIk = false;
  Frames(1);
  for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                         AvatarIKGoal::RightHand})
    EXPECT_EQ(a->GetIKPositionWeight(g) + a->GetIKRotationWeight(g), 0);
  // With no pins the animated pose misses the grip, which proves that the closeness in the other
  // tests comes from the pins.
  EXPECT_GT(Gap(a, HumanBodyBones::RightHand, r.rightHandTarget), 0.02f);
}

TEST_F(RiderPrefabTest, HandsOnlyRiderPinsHandsAndLeavesTheFeet) {
  spokes::test::RiderRig rig;
  content::RiderBody r = content::BuildRiderBody(rig.Mount());
  auto* ik = r.rider->AddComponent<biker_logic_mecanim_OnlyIK>();
  ik->IK_rightHandTarget = r.rightHandTarget;
  ik->IK_leftHandTarget = r.leftHandTarget;
  Frames(1);
  EXPECT_LT(Gap(r.animator, HumanBodyBones::RightHand, r.rightHandTarget), 0.01f);
  EXPECT_LT(Gap(r.animator, HumanBodyBones::LeftHand, r.leftHandTarget), 0.01f);
  EXPECT_EQ(r.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0);
  // The left hand was held a frame ago, so a gap now can only come from this weight.
  ik->IK_leftWeight = 0;
  Frames(1);
  EXPECT_GT(Gap(r.animator, HumanBodyBones::LeftHand, r.leftHandTarget), 0.02f);
}

}  // namespace
