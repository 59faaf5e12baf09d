#pragma once

#include "engine/core/Behaviour.h"

// Turns its object slowly about the vertical, a bicycle on show in the
// shop. Real time, so it turns at the same pace whatever the game's speed.
class Turntable : public engine::Behaviour {
 public:
  float degreesPerSecond = 20;

 protected:
  void Update() override;
};
