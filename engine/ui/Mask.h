#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips children to the shape of the graphic on the same object; for hit
// tests that is its rect. The graphic itself shows only if showMaskGraphic.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
};

}  // namespace engine
