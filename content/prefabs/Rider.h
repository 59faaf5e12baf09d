#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/bicycle/RiderBones.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class CrashDetector;
class biker_logic_mecanim;

namespace content {

// Where a rider sits and what it holds: every transform belongs to the
// bicycle, and the IK targets are made on them.
struct RiderMount {
  engine::Transform* parent = nullptr;  // the bicycle's root
  engine::Vector3 seat;                 // the rider's origin, in the parent's space
  engine::Transform* handlebar = nullptr;
  engine::Vector3 leftGrip{-0.25f, 0, 0}, rightGrip{0.25f, 0, 0};  // in the handlebar's space
  engine::Transform* leftPedal = nullptr;
  engine::Transform* rightPedal = nullptr;
};

struct RiderBody {
  engine::GameObject* rider = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* helmet = nullptr;
  engine::Transform* fakeCharPhysJoint = nullptr;
  engine::Transform* rightHandTarget = nullptr;
  engine::Transform* leftHandTarget = nullptr;
  engine::Transform* rightLegTarget = nullptr;
  engine::Transform* leftLegTarget = nullptr;
  CrashDetector* crashDetector = nullptr;  // on the mount's parent
};

// The rider's skeleton (hips at the seat, hands and feet ending the eleven
// shared bones), its meshes "Body" and "helmet", its animator and the IK
// targets on the mount, and the head and trunk sensors that report to the
// crash detector on the mount's parent (added there when it has none). The
// behaviour that drives the rider is the caller's choice.
RiderBody BuildRiderBody(const RiderMount& mount, const std::string& name = "Rider");

struct BicycleParts;

struct RiderParts : RiderBody {
  biker_logic_mecanim* logic = nullptr;
};

// The player's rider on a bicycle from BuildBicycle: seated over the crank,
// hands on the handlebar's grips, feet on the pedals, thrown off by its crash
// detector, and known to the pedals for stunts and sway.
RiderParts BuildRider(const BicycleParts& bicycle);

// The skeleton alone, under `parent`, in its rest pose.
engine::Transform* BuildRiderSkeleton(engine::Transform* parent);

// The rider's ragdoll: the same skeleton with the eleven shared bones as
// jointed rigid bodies (about 70 kg), in its rest pose at the origin.
engine::GameObject* BuildRiderRagdoll(const std::string& name = "RiderRagdoll");

// One controller for every rider: "lean", "moveAlong", "reverseSpeed", the
// stunt triggers and "StuntAnim"; layers base, stunts, reverse pedalling (2)
// and foot down (3).
std::shared_ptr<const engine::AnimatorController> RiderController();

}  // namespace content
