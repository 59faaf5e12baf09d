/*
 * Each IK pass pins both hands to their targets through RiderIK::Pin; start-up takes the animator
 * from the same object when none was assigned beforehand.
 */
#include "game/bicycle/biker_logic_mecanim_OnlyIK.h"

#include "engine/core/GameObject.h"
#include "game/bicycle/RiderIK.h"

void biker_logic_mecanim_OnlyIK::Start() {
  if (!myAnimator) myAnimator = GetComponent<engine::Animator>();
}

void biker_logic_mecanim_OnlyIK::OnAnimatorIK(int layerIndex) {
  RiderIK::Pin(myAnimator, engine::AvatarIKGoal::RightHand, IK_rightHandTarget,
               static_cast<float>(IK_rightWeight));
  RiderIK::Pin(myAnimator, engine::AvatarIKGoal::LeftHand, IK_leftHandTarget,
               static_cast<float>(IK_leftWeight));
}
