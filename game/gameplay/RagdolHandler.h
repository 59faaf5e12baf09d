#pragma once

#include "engine/core/Behaviour.h"

// A figure knocked off its feet: every body below goes loose and is thrown
// forward, and the figure is cleared away after eight seconds.
class RagdolHandler : public engine::Behaviour {
 protected:
  void Start() override;
};
