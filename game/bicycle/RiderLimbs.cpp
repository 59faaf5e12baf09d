/*
 * Carries a rider's limb fields to its animator. PoseBySpeed runs the speed rule and stores the
 * leg weights it decides; PinLimbs passes those weights on to the shared IK pass, so a foot leaves
 * or regains its pedal at the next pass.
 */
#include "game/bicycle/RiderLimbs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RiderIK.h"
#include "game/bicycle/RiderPoseRules.h"

void RiderLimbs::PinLimbs(engine::Animator* animator) const {
  // Order matters in each braced list: right hand, left hand, right foot, left foot. The int
  // weights need casts because braces refuse narrowing to float.
  RiderIK::Pass(animator, {useIk, useHandOnly, useFootOnly},
                {static_cast<float>(IK_rightWeight), static_cast<float>(IK_leftWeight),
                 IK_rightLegWeight, static_cast<float>(IK_leftLegWeight)},
                {IK_rightHandTarget, IK_leftHandTarget, IK_rightLegTarget, IK_leftLegTarget});
}

bool RiderLimbs::PoseBySpeed(engine::Animator* animator, engine::GameObject* bike, bool reversing,
                             float& reverseSpeed) {
  if (!animator || !bike) return false;
  auto* body = bike->GetComponent<engine::Rigidbody>();
  if (!body) return false;
  engine::Vector3 tilt = bike->transform()->localEulerAngles();
  RiderPoseRules::Pose p;
  // Seeded with the current values because all three are copied back below, whether or not the
  // rule changed them.
  p.IK_rightLegWeight = IK_rightLegWeight;
  p.IK_leftLegWeight = IK_leftLegWeight;
  p.reverseSpeed = reverseSpeed;
  RiderPoseRules::BySpeed(
      p, {Bicycle_code::RoundSpeed(body->velocity().magnitude()), reversing, tilt.z, tilt.x});
  IK_rightLegWeight = p.IK_rightLegWeight;
  IK_leftLegWeight = p.IK_leftLegWeight;
  reverseSpeed = p.reverseSpeed;
  if (p.reverseSpeedSet) animator->SetFloat("reverseSpeed", reverseSpeed);
  // Tests whether a weight was given, not its value, so 0 is still applied.
  if (p.footDownLayer) animator->SetLayerWeight(3, *p.footDownLayer);
  if (p.reverseLayer) animator->SetLayerWeight(2, *p.reverseLayer);
  if (p.playbackSpeed) animator->speed = *p.playbackSpeed;
  return true;
}
