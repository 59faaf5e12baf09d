#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The cameras of a race's count, each shown once, placed round the player:
// this object follows the player's pose, its cameras ride along as children.
// The on-screen controls and the main camera come back with the last one.
class CountdownCameras : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Camera>> _cameras;
  engine::Ref<engine::GameObject> _cam;       // the main camera's object
  engine::Ref<engine::GameObject> _controls;  // the on-screen controls
  engine::Ref<engine::GameObject> player;     // found by the tag "Player" when empty

  // The camera now showing, or none once every camera has been shown.
  engine::Camera* SwitchToNextCamera();
  void DisableAllCountdownCameras();
  int cameraIndex() const { return cameraIndex_; }

 protected:
  void Start() override;

 private:
  void ResetPosition();

  int cameraIndex_ = 0;
};
