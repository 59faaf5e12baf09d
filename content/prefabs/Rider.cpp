/*
 * Builds a rider as a tree of bone objects hung on a bicycle, then wires up what makes it move and
 * crash. BuildRiderBody makes the skeleton before it dresses the rider, fills the avatar's bone
 * table and adds the sensors, and the last two name their bones by path. Hand and leg targets are
 * made on the bicycle's own transforms, so they move with the bars and pedals. Both sensors report
 * to one CrashDetector on the bicycle's root.
 */
#include "content/prefabs/Rider.h"

#include "content/assets/RiderLook.h"
#include "content/prefabs/RiderKitSwitch.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bicycle/CrashDetector.h"
#include "game/bicycle/RiderCrashSensor.h"

using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {
Transform* Bone(const char* name, Transform* parent, Vector3 local) {
  Transform* t = GameObject::Create(name, parent)->transform();
  t->SetLocalPosition(local);
  return t;
}

// A mount without the part gives a null target and makes no object, so any of the four targets in
// RiderBody may be null.
Transform* Target(const char* name, Transform* parent, Vector3 local) {
  if (!parent) return nullptr;
  return Bone(name, parent, local);
}

// Mirrors a left-side offset to the right.
Vector3 Right(Vector3 v) {
  return {-v.x, v.y, v.z};
}
}  // namespace

// Each offset is in the parent bone's space and no bone is turned, so they simply add up: the left
// hand ends at (-0.18, 1.3, 0.514) from the root and the left foot at (-0.1, 0.26, 0.21). The
// animation clips use these names in their paths, and their kSeat repeats the hips' offset, so
// change them together.
Transform* BuildRiderSkeleton(Transform* parent) {
  // Sitting: hips at the saddle, thighs forward, arms reaching forward and
  // down. Sizes of an adult of about 1.75 m.
  Transform* root = Bone("root", parent, {});
  Transform* hips = Bone("Hips", root, {0, 0.95f, -0.05f});
  Transform* spine = Bone("Spine", hips, {0, 0.1f, 0});
  Transform* spine1 = Bone("Spine1", spine, {0, 0.15f, 0});
  Transform* chest = Bone("Chest", spine1, {0, 0.15f, 0});
  Transform* neck = Bone("Neck", chest, {0, 0.2f, 0});
  Bone("Head", neck, {0, 0.1f, 0});
  for (bool left : {true, false}) {
    // Offsets are written for the left side; the right flips x alone, so (-0.13, 0, 0) becomes
    // (0.13, 0, 0).
    auto side = [left](Vector3 v) { return left ? v : Right(v); };
    Transform* shoulder = Bone(left ? "lShoulder" : "rShoulder", chest, side({-0.05f, 0.15f, 0}));
    Transform* arm = Bone(left ? "lArm" : "rArm", shoulder, side({-0.13f, 0, 0}));
    Transform* forearm = Bone(left ? "lForearm" : "rForearm", arm, side({0, -0.12f, 0.285f}));
    Bone(left ? "lHand" : "rHand", forearm, side({0, -0.08f, 0.279f}));
    Transform* thigh = Bone(left ? "lUpperLeg" : "rUpperLeg", hips, side({-0.1f, -0.05f, 0}));
    Transform* shin = Bone(left ? "lLeg" : "rLeg", thigh, side({0, -0.22f, 0.38f}));
    Bone(left ? "lFoot" : "rFoot", shin, side({0, -0.42f, -0.12f}));
  }
  return root;
}

RiderBody BuildRiderBody(const RiderMount& mount, const std::string& name) {
  engine::BuildScope scope;
  RiderBody out;
  out.rider = GameObject::Create(name, mount.parent);
  out.rider->transform()->SetLocalPosition(mount.seat);
  out.body = GameObject::Create("Body", out.rider->transform());
  out.helmet = GameObject::Create("helmet", out.rider->transform());
  BuildRiderSkeleton(out.rider->transform());
  DressRider(out.rider);
  out.body->AddComponent<RiderKitSwitch>();

  // The helper the body follows sits at the rider's origin on the bicycle;
  // only its local pitch and yaw are read.
  GameObject* joint = GameObject::Create("fakeCharPhysJoint", mount.parent);
  joint->transform()->SetLocalPosition(mount.seat);
  out.fakeCharPhysJoint = joint->transform();

  out.leftHandTarget = Target("IK_leftHandTarget", mount.handlebar, mount.leftGrip);
  out.rightHandTarget = Target("IK_rightHandTarget", mount.handlebar, mount.rightGrip);
  out.leftLegTarget = Target("IK_leftLegTarget", mount.leftPedal, {});
  out.rightLegTarget = Target("IK_rightLegTarget", mount.rightPedal, {});

  out.animator = out.rider->AddComponent<engine::Animator>();
  const std::string arm = "root/Hips/Spine/Spine1/Chest/";
  // Paths start at the rider's object, where the animator sits, and must spell the names given in
  // BuildRiderSkeleton. Spine1 has no entry here, yet the clips still turn it by its path.
  out.animator->avatar.bones = {
      {HumanBodyBones::Hips, "root/Hips"},
      {HumanBodyBones::Spine, "root/Hips/Spine"},
      {HumanBodyBones::Chest, arm.substr(0, arm.size() - 1)},
      {HumanBodyBones::Neck, arm + "Neck"},
      {HumanBodyBones::Head, arm + "Neck/Head"},
      {HumanBodyBones::LeftShoulder, arm + "lShoulder"},
      {HumanBodyBones::LeftUpperArm, arm + "lShoulder/lArm"},
      {HumanBodyBones::LeftLowerArm, arm + "lShoulder/lArm/lForearm"},
      {HumanBodyBones::LeftHand, arm + "lShoulder/lArm/lForearm/lHand"},
      {HumanBodyBones::RightShoulder, arm + "rShoulder"},
      {HumanBodyBones::RightUpperArm, arm + "rShoulder/rArm"},
      {HumanBodyBones::RightLowerArm, arm + "rShoulder/rArm/rForearm"},
      {HumanBodyBones::RightHand, arm + "rShoulder/rArm/rForearm/rHand"},
      {HumanBodyBones::LeftUpperLeg, "root/Hips/lUpperLeg"},
      {HumanBodyBones::LeftLowerLeg, "root/Hips/lUpperLeg/lLeg"},
      {HumanBodyBones::LeftFoot, "root/Hips/lUpperLeg/lLeg/lFoot"},
      {HumanBodyBones::RightUpperLeg, "root/Hips/rUpperLeg"},
      {HumanBodyBones::RightLowerLeg, "root/Hips/rUpperLeg/rLeg"},
      {HumanBodyBones::RightFoot, "root/Hips/rUpperLeg/rLeg/rFoot"},
  };
  out.animator->SetController(RiderController());

  if (mount.parent) {
    GameObject* bike = mount.parent->gameObject();
    // A detector already on the bicycle is reused, so the rider's sensors share it with whatever
    // else reads it. Without a parent it stays null, and the sensors are given null too.
    out.crashDetector = bike->GetComponent<CrashDetector>();
    if (!out.crashDetector) out.crashDetector = bike->AddComponent<CrashDetector>();
  }
  Transform* head = out.rider->transform()->Find(arm + "Neck/Head");
  auto* skull = head->gameObject()->AddComponent<engine::SphereCollider>();
  // A trigger reports an overlap without pushing back, so the head can meet things while the
  // animation moves it.
  skull->isTrigger = true;
  skull->center = {0, 0.08f, 0};
  skull->radius = 0.13f;
  Transform* chest = out.rider->transform()->Find(arm.substr(0, arm.size() - 1));
  auto* trunk = chest->gameObject()->AddComponent<engine::BoxCollider>();
  trunk->isTrigger = true;
  trunk->center = {0, 0.02f, 0};
  trunk->size = {0.36f, 0.34f, 0.22f};
  for (Transform* t : {head, chest}) {
    // Their own kinematic bodies keep the sensors' contacts away from the
    // bicycle's body, whose components would take them for the frame's.
    auto* rb = t->gameObject()->AddComponent<engine::Rigidbody>();
    // A kinematic body follows its transform, so the bone stays where the animation puts it
    // instead of being moved by forces.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    t->gameObject()->layer = 2;  // ignore raycasts: wheel probes and cameras look past them
    t->gameObject()->AddComponent<RiderCrashSensor>()->detector = out.crashDetector;
  }
  return out;
}

}  // namespace content
