/*
 * Puts the full rider on the test track's bicycle and checks how the two act on each other: poses
 * and limb targets follow the riding state, steering drives the lean, and a crash swaps the rider
 * for a ragdoll until a restart. The fixture builds the rider once the bicycle exists, and the
 * tests then ride with button presses or set the bicycle's state directly. The bicycle's crashed
 * flag and the rider logic's ragdoll state are the link between the two sides, and a change to
 * either shows on the other after a frame.
 */
#include <algorithm>
#include <string>

#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "content/scenes/BikeTestTrack.h"
#include "engine/anim/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

namespace {

// The test track's bicycle with the full rider on it.
class RiderRide : public BikeRide {
 protected:
  void SetUp() override {
    // The base set-up comes first because it supplies the bike, hub and pedals that the new rider
    // is attached to.
    BikeRide::SetUp();
    // The track's stand-in rider makes way for the real one.
    for (biker_logic_mecanim* old : FindObjectsOfType<biker_logic_mecanim>())
      DestroyImmediate(old->gameObject());
    // The parts are filled from the bicycle already on the track, so the rider is built for that
    // one and no second bicycle appears.
    content::BicycleParts parts;
    parts.root = bike->gameObject();
    parts.bike = bike;
    parts.controlHub = hub;
    parts.pedals = pedals;
    parts.gameScenario = hub->gameObject();
    rider = content::BuildRider(parts);
    logic = rider.logic;
    animator = rider.animator;
    // One frame runs before the test body, so the new rider's components have had an update when a
    // test first reads them.
    Frame();
  }
  // Ragdolls are counted by object name. One already queued for destruction is left out, so a
  // ragdoll on its way out does not count as a second one.
  int Ragdolls() const {
    int n = 0;
    for (GameObject* g : Engine::Current().AllObjects())
      if (g->name == "RiderRagdoll" && !g->destroyQueued()) ++n;
    return n;
  }
  // The kit's drawn pieces that show.
  static int VisiblePieces(GameObject* g) {
    // The rfind call with position 0 tests for a name that starts with "look_". Nothing here
    // checks visibility itself; the count relies on the component search passing over hidden
    // objects.
    int n = 0;
    for (Transform* t : g->GetComponentsInChildren<Transform>())
      if (t->gameObject()->name.rfind("look_", 0) == 0) ++n;
    return n;
  }
  // The world distance between a bone and its target shows whether the limb really reaches its
  // place, which the IK weight alone does not.
  float Gap(HumanBodyBones bone, Transform* target) const {
    return Vector3::Distance(animator->GetBoneTransform(bone)->position(), target->position());
  }

  content::RiderParts rider;
  biker_logic_mecanim* logic = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RiderRide, StandingRidingAndReversingPoses) {
  PlaceAt(BikeTestTrack::openField());
  // Layer 3 carries the foot-down pose and layer 2 the reversing pose, so the weights read in this
  // test tell which of them is showing.
  EXPECT_NEAR(animator->GetLayerWeight(3), 1, 0.05f) << "foot down at a standstill";
  EXPECT_EQ(logic->IK_rightLegWeight, 0);
  // With its IK weight at zero the right foot leaves its pedal, while the left one stays within a
  // hundredth of a unit of its target.
  EXPECT_GT(Gap(HumanBodyBones::RightFoot, rider.rightLegTarget), 0.05f);
  EXPECT_LT(Gap(HumanBodyBones::LeftFoot, rider.leftLegTarget), 0.01f);

  ASSERT_TRUE(PedalUpTo(12));
  Frame();
  EXPECT_EQ(animator->GetLayerWeight(3), 0);
  EXPECT_EQ(animator->GetLayerWeight(2), 0);
  EXPECT_EQ(logic->IK_rightLegWeight, 1);
  for (auto [bone, target] : {std::pair{HumanBodyBones::RightHand, rider.rightHandTarget},
                              {HumanBodyBones::LeftHand, rider.leftHandTarget},
                              {HumanBodyBones::RightFoot, rider.rightLegTarget},
                              {HumanBodyBones::LeftFoot, rider.leftLegTarget}})
    EXPECT_LT(Gap(bone, target), 0.01f) << static_cast<int>(bone);
  Release(1);

  PlaceAt(BikeTestTrack::openField());
  // The rear brake held from a standstill puts the bicycle into reverse within the half second
  // below.
  hub->rearBrakeOn = true;
  Advance(0.5f);
  ASSERT_TRUE(bike->isReverseOn);
  EXPECT_EQ(animator->GetLayerWeight(2), 1);
  EXPECT_EQ(logic->IK_rightLegWeight, 0);
  EXPECT_EQ(logic->IK_leftLegWeight, 0);
  EXPECT_EQ(animator->GetFloat("reverseSpeed"), 1);
  hub->rearBrakeOn = false;
}

TEST_F(RiderRide, DumpShowsParametersLayersIkAndTheRagdoll) {
  PlaceAt(BikeTestTrack::openField());
  // The lookup calls the section anew each time, so each result is a fresh snapshot. If no section
  // is named "rider", the null value returned fails the is_object check.
  auto section = [] {
    for (const auto& [name, fn] : Diagnostics::Sections())
      if (name == "rider") return fn();
    return nlohmann::ordered_json();
  };
  auto d = section();
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["parameters"]["StuntAnim"], -1);
  EXPECT_TRUE(d["parameters"].contains("lean"));
  ASSERT_EQ(d["layers"].size(), 4u);
  EXPECT_NEAR(d["layers"][3].get<float>(), 1, 0.05f);
  EXPECT_EQ(d["ik"]["rightHand"]["position"], 1);
  EXPECT_EQ(d["ik"]["rightFoot"]["position"], 0);
  EXPECT_EQ(d["ragdoll"], false);
  logic->createRagDoll();
  d = section();
  EXPECT_EQ(d["ragdoll"], true);
  EXPECT_EQ(d["ragdollLaunched"], true);
}

TEST_F(RiderRide, SteeringLeansTheRiderAndStuntNamesPlay) {
  PlaceAt(BikeTestTrack::openField());
  Press(3);  // steer right
  Frames(3);
  float lean = animator->GetFloat("lean");
  EXPECT_GT(lean, 0);
  EXPECT_LE(lean, hub->Horizontal + 1e-5f) << "the lean follows the bars";
  Frames(60);
  // The button ramps to 1.1; the lean stops at its first step past 1.
  lean = animator->GetFloat("lean");
  EXPECT_GT(lean, 1);
  EXPECT_LE(lean, 1.1f + 1e-5f);
  Release(3);
  Frames(60);
  EXPECT_NEAR(animator->GetFloat("lean"), 0, 0.11f) << "back upright once let go";

  // The state is called bunnyHop, but the name PlayA accepts for it is "bannyhope", as the table
  // below shows. An unknown name leaves layer 1 in Idle.
  logic->PlayA("bunnyHop");  // not a stunt name
  Frame();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
  for (auto [name, state] : {std::pair{"bannyhope", "bunnyHop"},
                             {"manual", "manual"},
                             {"backflip360", "backflip360"},
                             {"rightflip180", "rightflip180"}}) {
    logic->PlayA(name);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(state)) << name;
    // This gives the stunt time to play out before the next name is tried.
    Advance(2.5f);
  }
}

TEST_F(RiderRide, OneRagdollPerCrashInTheRidersPoseAndTheRestartBringsTheRiderBack) {
  PlaceAt(BikeTestTrack::openField());
  Press(4);
  Frames(10);  // a lean to copy
  Release(4);
  // The pose is copied before the crash, since the ragdoll must start from exactly these local
  // rotations.
  Quaternion pose[kRiderBonePaths.size()];
  for (size_t i = 0; i < kRiderBonePaths.size(); ++i)
    pose[i] = rider.rider->transform()->Find(kRiderBonePaths[i])->localRotation();
  logic->createRagDoll();
  // The second call comes before any frame has run and must not add another ragdoll.
  logic->createRagDoll();
  ASSERT_TRUE(logic->createdRagdollRef);
  // The rotations are compared exactly, which works only here, before the next frame lets physics
  // move the ragdoll.
  for (size_t i = 0; i < kRiderBonePaths.size(); ++i)
    EXPECT_TRUE(logic->createdRagdollRef->transform()->Find(kRiderBonePaths[i])->localRotation() ==
                pose[i])
        << kRiderBonePaths[i];
  Frame();
  EXPECT_EQ(Ragdolls(), 1);
  EXPECT_TRUE(bike->crashed);
  EXPECT_TRUE(logic->ragdollLaunched);
  EXPECT_FALSE(rider.body->activeSelf());
  EXPECT_FALSE(rider.helmet->activeSelf());
  EXPECT_EQ(VisiblePieces(rider.rider), 0) << "the kit goes with the body";
  EXPECT_GT(VisiblePieces(logic->createdRagdollRef), 5) << "the ragdoll wears it";
  Advance(1);
  EXPECT_EQ(Ragdolls(), 1) << "the crashed bicycle makes no second one";

  Press(5);  // restart: the bicycle takes the request before the rider sees it
  Frame();
  Release(5);
  // The second frame gives the rider its turn to react to the restart, after the bicycle has
  // handled it in the first.
  Frame();
  EXPECT_EQ(Ragdolls(), 0);
  EXPECT_FALSE(bike->crashed);
  EXPECT_TRUE(rider.body->activeSelf());
  EXPECT_GT(VisiblePieces(rider.rider), 5);
  EXPECT_FALSE(logic->ragdollLaunched);
  bike->crashed = true;  // a crash from anywhere else throws the rider too
  Frame();
  EXPECT_EQ(Ragdolls(), 1);
}

TEST_F(RiderRide, RidingIntoAWallCrashesAFlatLandingFromTheKickerDoesNot) {
  // Starting 160 units before the kicker leaves a run-up long enough to take off.
  PlaceAt(BikeTestTrack::kickerFoot() + Vector3(0, 0, -160));
  Press(1);
  int airborne = 0, longest = 0;
  for (int f = 0; f < 60 * 60 && longest < 12; ++f) {
    Frame();
    // Only unbroken flight past the kicker's foot counts. Any wheel contact sets the count back to
    // zero, so small bounces never add up to the 12 frames required.
    airborne =
        Position().z >= BikeTestTrack::kickerFoot().z && NoWheelGrounded() ? airborne + 1 : 0;
    longest = std::max(longest, airborne);
  }
  ASSERT_EQ(longest, 12) << "never left the kicker";
  int grounded = 0;
  // The landing counts once both wheels have stayed down for 60 frames in a row, and a bounce
  // starts the count again. The loop gives up after 360 frames.
  for (int f = 0; f < 60 * 6 && grounded < 60; ++f) {
    Frame();
    grounded = BothWheelsGrounded() ? grounded + 1 : 0;
  }
  EXPECT_EQ(grounded, 60) << "landed on its wheels";
  EXPECT_FALSE(bike->crashed) << "a hard landing on the wheels is no crash";
  EXPECT_EQ(Ragdolls(), 0);
  Release(1);

  Vector3 field = BikeTestTrack::openField();
  auto* wall = GameObject::Create("wall");
  // The wall is centred 40 units ahead and is one unit thick, so its near face is at 39.5, the
  // position expected after the crash. Its height of 3, centred at 1.5, puts its lower edge level
  // with the field point.
  wall->transform()->SetPosition(field + Vector3(0, 1.5f, 40));
  wall->AddComponent<BoxCollider>()->size = {10, 3, 1};
  PlaceAt(field);
  ASSERT_TRUE(PedalUpTo(20));
  Advance(5);
  EXPECT_TRUE(bike->crashed);
  EXPECT_EQ(Ragdolls(), 1);
  EXPECT_NEAR(Position().z, field.z + 39.5f, 1.5f) << "at the wall";
}

}  // namespace

namespace {

// Nobody is left to balance it: the empty bicycle tips over and lies on its
// side, whether it was rolling or standing when the rider went.
TEST_F(RiderRide, ACrashedBicycleWithoutItsRiderFallsOverAndLiesOnItsSide) {
  for (float kmh : {0.0f, 15.0f}) {
    PlaceAt(BikeTestTrack::openField());
    // The zero case skips pedalling, so the same checks cover a bicycle that was standing still.
    if (kmh > 0) {
      ASSERT_TRUE(PedalUpTo(kmh));
    }
    Release(1);
    logic->createRagDoll();
    ASSERT_TRUE(bike->crashed);
    // The roll is checked after 2.5 seconds and again two seconds later, so a bicycle that falls
    // and then rights itself fails as well.
    Advance(2.5f);
    EXPECT_GT(std::fabs(Roll()), 60) << kmh << " km/h: on its side";
    Advance(2);
    EXPECT_GT(std::fabs(Roll()), 60) << kmh << " km/h: and stays down";
    EXPECT_LT(Speed(), 3) << kmh << " km/h";
  }
}

}  // namespace
