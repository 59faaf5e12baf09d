#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

// Hands and feet of every rider on a bicycle: the targets they hold, their
// weights and the switches a stunt turns off. A rider component carries it as
// scene-set fields, so prefabs and triggers reach them by the same names on
// the player, an opponent or a seated rider.
struct RiderLimbs {
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  float IK_rightLegWeight = 1;
  int IK_leftLegWeight = 1;
  engine::Ref<engine::Transform> IK_rightHandTarget;
  engine::Ref<engine::Transform> IK_leftHandTarget;
  engine::Ref<engine::Transform> IK_rightLegTarget;
  engine::Ref<engine::Transform> IK_leftLegTarget;
  bool useIk = true;
  bool useHandOnly = true;
  bool useFootOnly = true;

  // The IK pass: each limb that has a target is pinned onto it.
  void PinLimbs(engine::Animator* animator) const;
  // The feet and the pedalling layers as the bicycle's speed and tilt ask;
  // false when the bicycle has no body to read. `reverseSpeed` is the
  // rider's backwards-pedalling blend, kept between calls.
  bool PoseBySpeed(engine::Animator* animator, engine::GameObject* bike, bool reversing,
                   float& reverseSpeed);
};
