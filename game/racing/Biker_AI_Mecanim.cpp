/*
 * Animates the rider of an opponent's bicycle. Each Update first places the rider on the body
 * joint, then eases two animator values toward the mass shift held in the ControlHub, and last
 * lets RiderPoseRules turn speed and tilt into leg weights, layer weights and playback speed.
 * OnAnimatorIK passes the stored leg weights on to RiderIK. Missing parts end the work early, so
 * what comes before them still runs.
 */
#include "game/racing/Biker_AI_Mecanim.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RiderIK.h"
#include "game/bicycle/RiderPoseRules.h"

using namespace engine;

void Biker_AI_Mecanim::Start() {
  if (!controlHub) controlHub = FindObjectOfType<ControlHub>();
  myAnimator = GetComponent<Animator>();
  // Layer 2 is the one Update later sets from reverseLayer; it starts without influence.
  if (myAnimator) myAnimator->SetLayerWeight(2, 0);
}

void Biker_AI_Mecanim::PlayA(const std::string& stunt) {
  Animator* animator = myAnimator;
  if (!animator) return;
  // This stunt's name differs from its trigger; the other three are passed on as they are, and an
  // unknown name does nothing.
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
    // Moves by 6 a second and stops at the target: with h at -1 and frames of 0.02 s the lean goes
    // 0, -0.12, -0.24. At h = 0 neither branch runs.
    if (h < 0 && bikerLeanAngle > -1) {
      bikerLeanAngle = Mathf::Max(bikerLeanAngle - 6 * dt, h);
      animator->SetFloat("lean", bikerLeanAngle);
    }
    if (h > 0 && bikerLeanAngle < 1) {
      bikerLeanAngle = Mathf::Min(bikerLeanAngle + 6 * dt, h);
      animator->SetFloat("lean", bikerLeanAngle);
    }
    // Same scheme at half the rate, 0.06 in a frame of 0.02 s.
    if (v > 0 && bikerMoveAlong < 1) {
      bikerMoveAlong = Mathf::Min(bikerMoveAlong + 3 * dt, v);
      animator->SetFloat("moveAlong", bikerMoveAlong);
    }
    if (v < 0 && bikerMoveAlong > -1) {
      bikerMoveAlong = Mathf::Max(bikerMoveAlong - 3 * dt, v);
      animator->SetFloat("moveAlong", bikerMoveAlong);
    }
  }

  if (!bikeRideOn) return;
  auto* body = bikeRideOn->GetComponent<Rigidbody>();
  if (!body) return;
  Vector3 tilt = bikeRideOn->transform()->localEulerAngles();
  // The player's speed rule without reversing, which an opponent never does.
  RiderPoseRules::Pose p;
  // The stored values go in and the results come back out, so the rules start from the last
  // frame's pose.
  p.IK_rightLegWeight = IK_rightLegWeight;
  p.IK_leftLegWeight = IK_leftLegWeight;
  p.reverseSpeed = reverseSpeed;
  RiderPoseRules::BySpeed(
      p, {Bicycle_code::RoundSpeed(body->velocity().magnitude()), false, tilt.z, tilt.x});
  IK_rightLegWeight = p.IK_rightLegWeight;
  IK_leftLegWeight = p.IK_leftLegWeight;
  reverseSpeed = p.reverseSpeed;
  // Only what the rules have set reaches the animator; the rest keeps its earlier value.
  if (p.reverseSpeedSet) animator->SetFloat("reverseSpeed", reverseSpeed);
  if (p.footDownLayer) animator->SetLayerWeight(3, *p.footDownLayer);
  if (p.reverseLayer) animator->SetLayerWeight(2, *p.reverseLayer);
  if (p.playbackSpeed) animator->speed = *p.playbackSpeed;
}

void Biker_AI_Mecanim::OnAnimatorIK(int layerIndex) {
  RiderIK::Pass(myAnimator, {useIk, useHandOnly, useFootOnly},
                {static_cast<float>(IK_rightWeight), static_cast<float>(IK_leftWeight),
                 IK_rightLegWeight, static_cast<float>(IK_leftLegWeight)},
                {IK_rightHandTarget, IK_leftHandTarget, IK_rightLegTarget, IK_leftLegTarget});
}
