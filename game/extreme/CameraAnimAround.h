#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Circles its object around the player, about the world's up axis.
class CameraAnimAround : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;
  float speed = 20;  // degrees per second

  void Update() override;
};
