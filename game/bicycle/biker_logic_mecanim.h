#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/bicycle/RiderLimbs.h"
#include "game/bicycle/RiderPoseRules.h"

namespace engine {
class GameObject;
}
class Bicycle_code;
class ControlHub;

// The player's rider: leans and shifts its weight with the controls, puts a
// foot down at a standstill, pedals backwards when reversing, plays the
// stunt animations, keeps hands and feet on the bicycle, and is replaced by a
// ragdoll when the bicycle crashes.
class biker_logic_mecanim : public engine::Behaviour, public RiderLimbs {
 public:
  engine::Ref<engine::Animator> myAnimator;
  float bikerLeanAngle = 0;
  float bikerMoveAlong = 0;
  float reverseSpeed = 0;
  // Builds one ragdoll in its rest pose; the rider places and poses it.
  std::function<engine::GameObject*()> ragDoll;
  bool ragdollLaunched = false;
  engine::Ref<engine::Transform> fakeCharPhysJoint;
  engine::Ref<engine::GameObject> bikeRideOn;
  engine::Ref<Bicycle_code> bikeStatusCrashed;
  engine::Ref<ControlHub> controlHub;
  engine::Ref<engine::GameObject> createdRagdollRef;

  // "bannyhope", "manual", "backflip360" and "rightflip180" start their
  // animation; anything else is ignored.
  void PlayA(const std::string& stunt);
  void resetIks();
  void resetIkAfterTime(float time);
  // Throws the rider off: a ragdoll in the rider's pose takes its place and
  // the bicycle counts as crashed. Once per crash.
  void createRagDoll();
  void bikerComeback();

  void OnAnimatorIK(int layerIndex) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Follow (riding) or Comeback (easing back): same inputs, same outputs.
  using LeanRule = void (*)(RiderPoseRules::Lean&, const RiderPoseRules::Controls&, float);
  void ApplyLean(LeanRule rule);
  void SetRiderVisible(bool visible);
};
