#pragma once

#include "engine/core/Behaviour.h"

// Turns its object about the vertical and bobs it gently: a coin or a
// pick-up that catches the eye from far down the track.
class Spinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 180;
  float bobHeight = 0.12f;  // metres up and down
  float bobSeconds = 1.6f;  // one bob

 protected:
  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0;
  float age_ = 0;
};
