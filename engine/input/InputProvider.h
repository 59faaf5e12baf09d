#pragma once

#include "engine/input/InputState.h"

namespace engine {

// Where input comes from: the desktop's devices or a script. The input system
// asks for one reading at the start of every frame and derives edges, touch
// phases and smoothed axes from consecutive readings itself.
class InputProvider {
 public:
  virtual ~InputProvider() = default;
  // `state` arrives cleared (nothing held, acceleration at rest).
  virtual void Fill(InputState& state) = 0;
};

}  // namespace engine
