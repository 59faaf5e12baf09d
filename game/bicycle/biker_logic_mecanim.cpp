/*
 * Moves the rider after its physics joint each frame, turns the control record into lean values
 * for the animator, and swaps the rider for a ragdoll when the bicycle crashes. Update works in
 * order: follow, lean, restart, ease back, crash check, then the pose by speed. The bicycle's
 * crashed flag and ragdollLaunched together tell a new crash from one already shown or just
 * restarted.
 */
#include "game/bicycle/biker_logic_mecanim.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RiderBones.h"
#include "game/bicycle/RiderIK.h"
#include "game/bicycle/RiderPoseRules.h"

using engine::GameObject;
using engine::Transform;

void biker_logic_mecanim::Start() {
  myAnimator = GetComponent<engine::Animator>();
  if (bikeRideOn) bikeStatusCrashed = bikeRideOn->GetComponent<Bicycle_code>();
  if (myAnimator) myAnimator->SetLayerWeight(2, 0);
}

void biker_logic_mecanim::Update() {
  if (!fakeCharPhysJoint) return;
  // Runs before the check for controls and animator, so the rider stays on its joint even when
  // either is missing.
  RiderIK::FollowBody(transform(), fakeCharPhysJoint);

  ControlHub* hub = controlHub;
  engine::Animator* animator = myAnimator;
  if (!hub || !animator) return;
  ApplyLean(&RiderPoseRules::Follow);

  // The bicycle takes the restart request in its physics step, which most
  // frames run before this update: a bicycle that is no longer crashed while
  // the ragdoll is out has been restarted all the same.
  Bicycle_code* bike = bikeStatusCrashed;
  bool restarted = ragdollLaunched && bike && !bike->crashed;
  if (hub->restartBike || restarted) {
    // Cleared before the crash check further down; otherwise a restart requested while crashed
    // would throw a new ragdoll in the same frame.
    if (bike) bike->crashed = false;
    if (GameObject* ragdoll = createdRagdollRef) engine::Destroy(ragdoll);
    createdRagdollRef.reset();
    SetRiderVisible(true);
    ragdollLaunched = false;
  }

  bikerComeback();

  if (bikeRideOn && bike && bike->crashed && !ragdollLaunched) createRagDoll();

  if (bike) PoseBySpeed(animator, bikeRideOn, bike->isReverseOn, reverseSpeed);
}

void biker_logic_mecanim::bikerComeback() {
  ApplyLean(&RiderPoseRules::Comeback);
}

// Both rules start from the stored lean and shift and write them back, so within one Update the
// comeback continues from what the follow rule left. The animator gets a value only when the rule
// marks it as set.
void biker_logic_mecanim::ApplyLean(LeanRule rule) {
  ControlHub* hub = controlHub;
  engine::Animator* animator = myAnimator;
  if (!hub || !animator) return;
  RiderPoseRules::Lean l{bikerLeanAngle, bikerMoveAlong};
  rule(l, {hub->Horizontal, hub->Vertical, hub->HorizontalMassShift, hub->VerticalMassShift},
       engine::Time::deltaTime);
  bikerLeanAngle = l.lean;
  bikerMoveAlong = l.moveAlong;
  if (l.leanSet) animator->SetFloat("lean", bikerLeanAngle);
  if (l.moveAlongSet) animator->SetFloat("moveAlong", bikerMoveAlong);
}

void biker_logic_mecanim::PlayA(const std::string& stunt) {
  std::string trigger;
  if (stunt == "bannyhope")
    trigger = "bunnyHop";
  else if (stunt == "manual" || stunt == "backflip360" || stunt == "rightflip180")
    trigger = stunt;
  else
    return;
  if (myAnimator) myAnimator->SetTrigger(trigger);
}

void biker_logic_mecanim::resetIks() {
  useIk = useHandOnly = useFootOnly = true;
  if (myAnimator) myAnimator->SetInteger("StuntAnim", -1);
}

void biker_logic_mecanim::resetIkAfterTime(float time) {
  Invoke(
      "resetIks", [this] { resetIks(); }, time);
}

// Switches just these two children, so the rider's own object stays active and Update can still
// bring them back after a restart.
void biker_logic_mecanim::SetRiderVisible(bool visible) {
  for (const char* mesh : {"Body", "helmet"})
    if (Transform* t = transform()->Find(mesh)) t->gameObject()->SetActive(visible);
}

void biker_logic_mecanim::createRagDoll() {
  // The reference is checked as well because a ragdoll lacking a bone leaves ragdollLaunched
  // false, and Update would otherwise build another every frame.
  if (ragdollLaunched || createdRagdollRef) return;
  // The whole pose is read before anything changes, so a missing bone leaves the rider visible and
  // the bicycle untouched.
  std::array<engine::Quaternion, kRiderBonePaths.size()> pose;
  for (size_t i = 0; i < pose.size(); ++i) {
    Transform* bone = transform()->Find(kRiderBonePaths[i]);
    if (!bone) return;
    pose[i] = bone->localRotation();
  }
  // Without a template there is nothing to throw: keep the rider as it is
  // rather than leave an invisible one behind.
  if (!ragDoll) return;
  SetRiderVisible(false);

  GameObject* ragdoll = nullptr;
  bool posed = true;
  {
    // Placed and posed before its bodies join the world, so they start
    // where the rider's limbs are.
    engine::BuildScope scope;
    ragdoll = ragDoll();
    if (!ragdoll) return;
    ragdoll->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    createdRagdollRef = ragdoll;
    for (size_t i = 0; i < pose.size() && posed; ++i) {
      Transform* bone = ragdoll->transform()->Find(kRiderBonePaths[i]);
      if (bone)
        bone->SetLocalRotation(pose[i]);
      else
        posed = false;
    }
  }
  if (!posed) return;

  // The rider leaves the bicycle at the bicycle's speed.
  auto* bikeBody = bikeRideOn ? bikeRideOn->GetComponent<engine::Rigidbody>() : nullptr;
  if (bikeBody)
    for (engine::Rigidbody* rb : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
      rb->SetVelocity(bikeBody->velocity());
  ragdollLaunched = true;

  Bicycle_code* bike = bikeStatusCrashed;
  // Skipped when Update calls, since the bicycle is already crashed then. A direct call must raise
  // the flag here, or the next Update would find a ragdoll out with no crash, take it for a
  // restart and remove it.
  if (bikeRideOn && bike && !bike->crashed) {
    bike->crashed = true;
    if (bikeBody) bikeBody->SetCenterOfMass({0, -0.2f, 0});
  }
}

void biker_logic_mecanim::OnAnimatorIK(int layerIndex) {
  PinLimbs(myAnimator);
}
