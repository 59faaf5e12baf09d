#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The shots shown one after another while a race counts down, all placed
// around the player's start; the last one hands the screen back to the
// main camera and the controls.
class CountdownCameras : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Camera>> _cameras;
  engine::Ref<engine::GameObject> _cam;       // the main camera's object
  engine::Ref<engine::GameObject> _controls;  // the on-screen controls
  engine::Ref<engine::GameObject> player;     // found by the tag "Player" when empty

  // The camera now shown, or none once every camera has had its turn.
  engine::Camera* SwitchToNextCamera();
  void DisableAllCountdownCameras();
  int cameraIndex() const { return cameraIndex_; }

 protected:
  void Start() override;

 private:
  void ResetPosition();
  int cameraIndex_ = 0;
};
