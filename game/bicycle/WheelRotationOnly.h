#pragma once

#include "engine/core/Behaviour.h"

// A wheel that only has to look as if it turns: it spins itself about its
// axle, faster the further round it already is.
class WheelRotationOnly : public engine::Behaviour {
 protected:
  void Update() override;
};
