#pragma once

#include "engine/core/Behaviour.h"

// The player's input record. The input components write it every frame, the
// bicycle reads it every physics step; values hold until overwritten.
class ControlHub : public engine::Behaviour {
 public:
  float Vertical = 0;             // > 0 pedals (> 0.9 manual), < 0 front brake
  float Horizontal = 0;           // steering, times the speed-dependent limit; not clamped
  float VerticalMassShift = 0;    // fore/aft weight, -1..1, positive forward
  float HorizontalMassShift = 0;  // sideways weight, -1..1
  bool rearBrakeOn = false;       // held at a standstill it reverses
  bool restartBike = false;       // consumed by the bicycle's next physics step
  bool fullRestartBike = false;
  bool reverse = false;

  // Everything back to rest, as a restart or a released screen leaves it.
  void Clear();
};
