#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/bicycle/RiderLimbs.h"

// A rider that only holds the handlebar: hands pinned to the grips, nothing
// else driven (its feet have no targets).
class biker_logic_mecanim_OnlyIK : public engine::Behaviour, public RiderLimbs {
 public:
  engine::Ref<engine::Animator> myAnimator;

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
};
