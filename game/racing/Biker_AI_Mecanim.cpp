/*
 * Poses a rider from the mass shifts in its ControlHub and the speed of its bicycle. Update
 * follows the physics joint, eases the two lean values towards the hub's and leaves the speed pose
 * to PoseBySpeed; without that joint it does nothing. OnAnimatorIK pins the limbs.
 */
#include "game/racing/Biker_AI_Mecanim.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RiderIK.h"

using namespace engine;

void Biker_AI_Mecanim::Start() {
  if (!controlHub) controlHub = FindObjectOfType<ControlHub>();
  myAnimator = GetComponent<Animator>();
  if (myAnimator) myAnimator->SetLayerWeight(2, 0);
}

void Biker_AI_Mecanim::PlayA(const std::string& stunt) {
  Animator* animator = myAnimator;
  if (!animator) return;
  // This one stunt name differs from its animator trigger; the others are passed on as they are.
  if (stunt == "bannyhope")
    animator->SetTrigger("bunnyHop");
  else if (stunt == "manual" || stunt == "backflip360" || stunt == "rightflip180")
    animator->SetTrigger(stunt);
}

void Biker_AI_Mecanim::Update() {
  if (!fakeCharPhysJoint) return;
  RiderIK::FollowBody(transform(), fakeCharPhysJoint);
  Animator* animator = myAnimator;
  if (!animator) return;

  // Weight shift follows the record and stays where it was left.
  if (ControlHub* hub = controlHub) {
    float dt = Time::deltaTime;
    float h = hub->HorizontalMassShift, v = hub->VerticalMassShift;
    // Lean moves at most 6 a second away from centre and Max stops it at the target: with dt 0.02
    // and h -0.5 it goes 0, -0.12, -0.24 and on to -0.5. A shift of 0 matches no branch, so the
    // pose holds.
    if (h < 0 && bikerLeanAngle > -1) {
      bikerLeanAngle = Mathf::Max(bikerLeanAngle - 6 * dt, h);
      animator->SetFloat("lean", bikerLeanAngle);
    }
    if (h > 0 && bikerLeanAngle < 1) {
      bikerLeanAngle = Mathf::Min(bikerLeanAngle + 6 * dt, h);
      animator->SetFloat("lean", bikerLeanAngle);
    }
    if (v > 0 && bikerMoveAlong < 1) {
      bikerMoveAlong = Mathf::Min(bikerMoveAlong + 3 * dt, v);
      animator->SetFloat("moveAlong", bikerMoveAlong);
    }
    if (v < 0 && bikerMoveAlong > -1) {
      bikerMoveAlong = Mathf::Max(bikerMoveAlong - 3 * dt, v);
      animator->SetFloat("moveAlong", bikerMoveAlong);
    }
  }

  // The player's speed rule without reversing, which an opponent never does.
  PoseBySpeed(animator, bikeRideOn, false, reverseSpeed);
}

void Biker_AI_Mecanim::OnAnimatorIK(int layerIndex) {
  PinLimbs(myAnimator);
}
