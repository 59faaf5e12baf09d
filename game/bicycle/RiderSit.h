#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A rider that sits on a bicycle it does not ride: the body follows the
// jointed helper and hands and feet stay on the grips and pedals.
class RiderSit : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> myAnimator;
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  float IK_rightLegWeight = 1;
  int IK_leftLegWeight = 1;
  engine::Ref<engine::Transform> IK_rightHandTarget;
  engine::Ref<engine::Transform> IK_leftHandTarget;
  engine::Ref<engine::Transform> IK_rightLegTarget;
  engine::Ref<engine::Transform> IK_leftLegTarget;
  engine::Ref<engine::Transform> fakeCharPhysJoint;
  bool useIk = true;
  bool useHandOnly = true;
  bool useFootOnly = true;

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
  void Update() override;
};
