#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  float deltaTime = 0;    // real seconds since the previous reading of this finger
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
