#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class ControlHub;

// A plain chase camera: swings in behind its target, rolls a tenth of the
// target's lean, and opens its view while the rider pedals hard.
class camSwitcher : public engine::Behaviour {
 public:
  engine::Ref<ControlHub> controlHub;
  engine::Ref<engine::Camera> backCamera;
  engine::Ref<engine::Camera> aroundCamera;
  engine::Ref<engine::Transform> cameraTarget;
  engine::Ref<engine::Camera> currentCamera;
  float dist = 3;
  float height = 1;
  float currentTargetAngle = 0;  // degrees
  // An orbit around the target that was planned for the around camera.
  float distance = 3;
  float xSpeed = 10;
  float ySpeed = 10;
  float yMinLimit = -90;
  float yMaxLimit = 90;
  float distanceMin = 2;
  float distanceMax = 10;
  float smoothTime = 0.2f;

 protected:
  void Start() override;
  void LateUpdate() override;
};
