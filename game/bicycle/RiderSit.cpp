/*
 * Update moves the seated body with its helper, while the animator's IK callback pins the limbs.
 */
#include "game/bicycle/RiderSit.h"

#include "engine/core/GameObject.h"
#include "game/bicycle/RiderIK.h"

void RiderSit::Start() {
  myAnimator = GetComponent<engine::Animator>();
  // PoseBySpeed's reversing layer, kept off here.
  if (myAnimator) myAnimator->SetLayerWeight(2, 0);
}

void RiderSit::Update() {
  if (!fakeCharPhysJoint) return;
  RiderIK::FollowBody(transform(), fakeCharPhysJoint);
}

void RiderSit::OnAnimatorIK(int layerIndex) {
  PinLimbs(myAnimator);
}
