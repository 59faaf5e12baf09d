/*
 * Ties the rider to the bicycle in two ways: FollowBody copies the helper's tilt onto the body,
 * and Pass sends the hands and feet to their targets, calling Pin once for each limb. No state is
 * kept between calls, so the switches, weights and targets are handed in each time.
 */
#include "game/bicycle/RiderIK.h"

using engine::AvatarIKGoal;

namespace RiderIK {

void FollowBody(engine::Transform* rider, const engine::Transform* joint) {
  if (!rider || !joint) return;
  engine::Vector3 j = joint->localEulerAngles();
  // With the helper at (10, 5, 30) and the rider's roll at 2, the rider ends at (10, 5, 2).
  rider->SetLocalEulerAngles({j.x, j.y, rider->localEulerAngles().z});
}

void Pin(engine::Animator* animator, AvatarIKGoal goal, const engine::Transform* target,
         float weight) {
  if (!animator || !target) return;
  animator->SetIKPositionWeight(goal, weight);
  animator->SetIKRotationWeight(goal, weight);
  animator->SetIKPosition(goal, target->position());
  animator->SetIKRotation(goal, target->rotation());
}

void Pass(engine::Animator* animator, const Switches& on, const Weights& w, const Targets& t) {
  if (!animator) return;
  if (!on.useIk) {
    for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                           AvatarIKGoal::LeftFoot}) {
      animator->SetIKPositionWeight(g, 0);
      animator->SetIKRotationWeight(g, 0);
    }
    return;
  }
  // A group whose switch is off is passed over without writing its weights, unlike the full
  // switch-off above, which sets them to 0.
  if (on.useHandOnly) {
    Pin(animator, AvatarIKGoal::RightHand, t.rightHand, w.rightHand);
    Pin(animator, AvatarIKGoal::LeftHand, t.leftHand, w.leftHand);
  }
  if (on.useFootOnly) {
    Pin(animator, AvatarIKGoal::RightFoot, t.rightFoot, w.rightFoot);
    Pin(animator, AvatarIKGoal::LeftFoot, t.leftFoot, w.leftFoot);
  }
}

}  // namespace RiderIK
