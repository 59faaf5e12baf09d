#pragma once

#include <optional>

// The rider's pose decisions, apart from the objects they read and write:
// the lean and weight shift that follow the controls, and the pose the
// bicycle's speed and tilt ask for.
namespace RiderPoseRules {

struct Controls {
  float Horizontal = 0, Vertical = 0, HorizontalMassShift = 0, VerticalMassShift = 0;
};

// The two blend values, each -1..1, and which of them a rule touched.
struct Lean {
  float lean = 0, moveAlong = 0;
  bool leanSet = false, moveAlongSet = false;
};

// Steering leans at 8/s, a sideways weight shift at 6/s, fore and aft at
// 3/s; none goes past the input that drives it.
void Follow(Lean& l, const Controls& c, float dt);
// With the matching controls released both drift back at 6/s and 2/s; they
// settle within one step of 0 rather than on it.
void Comeback(Lean& l, const Controls& c, float dt);

struct Bike {
  float speedKmh = 0;  // to a tenth
  bool reversing = false;
  float roll = 0, pitch = 0;  // local Euler z and x, degrees in [0, 360)
};

// What the speed rule leaves; an empty optional leaves that value as it was.
struct Pose {
  float IK_rightLegWeight = 1;
  int IK_leftLegWeight = 1;
  float reverseSpeed = 0;
  bool reverseSpeedSet = false;
  std::optional<float> reverseLayer, footDownLayer, playbackSpeed;
};

// Below 5 km/h, upright and level, the foot-down layer fades in as the speed
// falls and the right foot leaves its pedal; reversing turns on the backwards
// pedalling with both feet free; above 5 km/h both feet go back on.
void BySpeed(Pose& p, const Bike& b);

}  // namespace RiderPoseRules
