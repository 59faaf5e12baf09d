/*
 * Works out the rider's blend values and pose with plain arithmetic on the structs it is given.
 * Follow moves the lean towards held controls, Comeback moves it back once they are released, and
 * BySpeed picks layers and foot weights from speed and tilt. The set flags and filled optionals
 * tell the caller which results to hand to the animator.
 */
#include "game/bicycle/RiderPoseRules.h"

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace RiderPoseRules {

namespace {
// One step of `rate` per second towards `input`, never past it.
void Towards(float& v, bool& set, float input, float rate, float dt) {
  // An input of 0 matches neither branch, so value and flag stay as they were and the return is
  // left to Comeback. From 0 with input -1, rate 8 and a step of 0.02 s, v becomes -0.16.
  if (input < 0 && v > -1) {
    v = Mathf::Max(v - rate * dt, input);
    set = true;
  } else if (input > 0 && v < 1) {
    v = Mathf::Min(v + rate * dt, input);
    set = true;
  }
}
}  // namespace

void Follow(Lean& l, const Controls& c, float dt) {
  Towards(l.lean, l.leanSet, c.Horizontal, 8, dt);
  Towards(l.moveAlong, l.moveAlongSet, c.Vertical, 3, dt);
  // The weight shift works on the value steering has just moved, so with both held fully to one
  // side the lean grows by 14 per second.
  Towards(l.lean, l.leanSet, c.HorizontalMassShift, 6, dt);
  Towards(l.moveAlong, l.moveAlongSet, c.VerticalMassShift, 3, dt);
}

void Comeback(Lean& l, const Controls& c, float dt) {
  if (c.Horizontal == 0 && c.HorizontalMassShift == 0) {
    if (l.lean > 0) {
      l.lean += -6 * dt;
      l.leanSet = true;
    }
    if (l.lean < 0) {
      l.lean += 6 * dt;
      l.leanSet = true;
    }
  }
  if (c.Vertical == 0 && c.VerticalMassShift == 0) {
    if (l.moveAlong > 0) {
      l.moveAlong -= 2 * dt;
      l.moveAlongSet = true;
    }
    if (l.moveAlong < 0) {
      l.moveAlong += 2 * dt;
      l.moveAlongSet = true;
    }
  }
}

void BySpeed(Pose& p, const Bike& b) {
  float w = 0;
  if (b.speedKmh <= 5 && !b.reversing) {
    p.reverseSpeed = 0;
    p.reverseSpeedSet = true;
    // Angles wrap at 360, so a tilt of -10 degrees arrives as 350 and each test has to check both
    // ends.
    bool upright = b.roll <= 15 || b.roll >= 345;
    bool level = b.pitch <= 10 || b.pitch >= 350;
    if (upright && level) {
      // The layer weight is 0 at 5 km/h, 0.6 at 2 km/h and 1 at a standstill.
      w = (5 - b.speedKmh) / 5;
      p.footDownLayer = w;
      p.IK_rightLegWeight = 0;
    }
  }
  if (b.reversing) {
    // w is still 0 here, because the slow-speed block is skipped when reversing, so this takes the
    // foot-down layer off.
    p.footDownLayer = w;
    p.reverseLayer = 1;
    p.IK_rightLegWeight = 0;
    p.IK_leftLegWeight = 0;
    p.reverseSpeed = 1;
    p.reverseSpeedSet = true;
    p.playbackSpeed = p.reverseSpeed;
    return;
  }
  if (b.speedKmh > 5) {
    p.reverseSpeed = 0;
    p.reverseSpeedSet = true;
    p.footDownLayer = w;
    p.reverseLayer = 0;
    p.playbackSpeed = 1;
    p.IK_rightLegWeight = 1;
    p.IK_leftLegWeight = 1;
  }
}

}  // namespace RiderPoseRules
