#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// A camera out in front of the rider, turned round to look back at them.
class BicycleCinematicCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pivot;
  engine::Vector3 targetPosition;
  float targetFOV = 60;
  engine::Ref<engine::Camera> thisCamera;
  engine::Ref<engine::Transform> player;
  bool activated = false;

  // Switches the view on or off, camera and all.
  void Activate(bool check);
  // The object tagged "Player".
  void FindPlayer();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Setup();
};
