#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/bicycle/RiderLimbs.h"

namespace engine {
class GameObject;
}
class ControlHub;

// An opponent's rider: hands and feet pinned to grips and pedals, the
// weight-shift poses of its input record, a foot down when the bicycle
// stands, and the stunt animations its crank asks for. It never falls off.
class Biker_AI_Mecanim : public engine::Behaviour, public RiderLimbs {
 public:
  engine::Ref<engine::Animator> myAnimator;
  float bikerLeanAngle = 0;
  float bikerMoveAlong = 0;
  float reverseSpeed = 0;
  engine::Ref<engine::Transform> fakeCharPhysJoint;
  engine::Ref<engine::GameObject> bikeRideOn;
  engine::Ref<ControlHub> controlHub;

  // "bannyhope", "manual", "backflip360" and "rightflip180" start their
  // animation; anything else is ignored.
  void PlayA(const std::string& stunt);

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
  void Update() override;
};
