/*
 * Keeps a seated rider in place: each Update copies the helper's tilt to the body, and the
 * animator's IK callback pins hands and feet. Without an animator the body still follows, but no
 * limb is pinned.
 */
#include "game/bicycle/RiderSit.h"

#include "engine/core/GameObject.h"
#include "game/bicycle/RiderIK.h"

void RiderSit::Start() {
  myAnimator = GetComponent<engine::Animator>();
  // Layer 2 is the one biker_logic_mecanim raises for reversing; here it stays at 0.
  if (myAnimator) myAnimator->SetLayerWeight(2, 0);
}

void RiderSit::Update() {
  if (!fakeCharPhysJoint) return;
  RiderIK::FollowBody(transform(), fakeCharPhysJoint);
}

void RiderSit::OnAnimatorIK(int layerIndex) {
  RiderIK::Pass(myAnimator, {useIk, useHandOnly, useFootOnly},
                {static_cast<float>(IK_rightWeight), static_cast<float>(IK_leftWeight),
                 IK_rightLegWeight, static_cast<float>(IK_leftLegWeight)},
                {IK_rightHandTarget, IK_leftHandTarget, IK_rightLegTarget, IK_leftLegTarget});
}
