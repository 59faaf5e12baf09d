#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A rider that only holds the handlebar: hands pinned to the grips, nothing
// else driven.
class biker_logic_mecanim_OnlyIK : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> myAnimator;
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  engine::Ref<engine::Transform> IK_rightHandTarget;
  engine::Ref<engine::Transform> IK_leftHandTarget;

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
};
