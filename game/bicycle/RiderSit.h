#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/bicycle/RiderLimbs.h"

// A rider that sits on a bicycle it does not ride: the body follows the
// jointed helper and hands and feet stay on the grips and pedals.
class RiderSit : public engine::Behaviour, public RiderLimbs {
 public:
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::Transform> fakeCharPhysJoint;

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
  void Update() override;
};
