#pragma once

#include "engine/core/Ref.h"

class Bicycle_code;
class ControlHub;

// A steering key or button turned into the steering input: the bars go
// over gently while it is held (slowly at first, so a tap is a small
// correction), come straight the moment it is let go, and reach only the
// share of the lock the bicycle gives keys at its speed.
class KeySteering {
 public:
  // `direction`: what the keys and buttons held now ask, about -1..1 (an
  // on-screen button asks 1.1). `dt` in game seconds. Returns the value
  // for the input record's steering axis.
  float Step(float direction, float dt, ControlHub* hub);
  void Reset() { command_ = 0; }
  float command() const { return command_; }

 private:
  // The bicycle whose input record `hub` is; cached.
  Bicycle_code* BicycleOf(ControlHub* hub);

  float command_ = 0;
  engine::Ref<Bicycle_code> bike_;
  engine::Ref<ControlHub> hub_;
};
