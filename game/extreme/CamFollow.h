#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A camera that trails its target at the offset it starts with, smoothed,
// and keeps looking at it.
class CamFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::Transform> camTransform;
  engine::Vector3 Offset;
  float SmoothTime = 0.3f;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 velocity_;
};
