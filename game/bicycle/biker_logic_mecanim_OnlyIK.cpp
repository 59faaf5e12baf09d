/*
 * Uses the animator assigned beforehand, or else its own object's, to pin the limbs.
 */
#include "game/bicycle/biker_logic_mecanim_OnlyIK.h"

#include "engine/core/GameObject.h"

void biker_logic_mecanim_OnlyIK::Start() {
  if (!myAnimator) myAnimator = GetComponent<engine::Animator>();
}

void biker_logic_mecanim_OnlyIK::OnAnimatorIK(int layerIndex) {
  PinLimbs(myAnimator);
}
