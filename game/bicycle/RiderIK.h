#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// What the rider family shares: the body following the jointed helper, and
// the pass that pins hands and feet to their targets.
namespace RiderIK {

struct Targets {
  engine::Transform* rightHand = nullptr;
  engine::Transform* leftHand = nullptr;
  engine::Transform* rightFoot = nullptr;
  engine::Transform* leftFoot = nullptr;
};

struct Weights {
  float rightHand = 1, leftHand = 1, rightFoot = 1, leftFoot = 1;
};

struct Switches {
  bool useIk = true, useHandOnly = true, useFootOnly = true;
};

// The rider's local pitch and yaw come from the helper; its own roll stays.
void FollowBody(engine::Transform* rider, const engine::Transform* joint);

// Pulls one goal onto a target's world pose with the given weight.
void Pin(engine::Animator* animator, engine::AvatarIKGoal goal, const engine::Transform* target,
         float weight);

// Off: all four goals at weight 0. Otherwise hands and feet, each group when
// its switch is on, each limb only when it has a target.
void Pass(engine::Animator* animator, const Switches& on, const Weights& w, const Targets& t);

}  // namespace RiderIK
