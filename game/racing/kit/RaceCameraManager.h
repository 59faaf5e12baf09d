#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Which of the race's cameras shows: the starting grid, one countdown
// camera per step of the count, the player's follow camera, the finish
// cinematic circling the player, and the replay camera. Switching to any
// of the four named cameras first turns every countdown camera off.
class RaceCameraManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> playerCamera;
  engine::Ref<engine::Camera> startingGridCamera;
  engine::Ref<engine::Camera> cinematicCamera;
  engine::Ref<engine::Camera> replayCamera;
  std::vector<engine::Ref<engine::Camera>> countdownCameras;
  engine::Ref<engine::Transform> target;  // what the cinematic and replay cameras look at

  // Each step of the count shows the next countdown camera.
  void NextCountdownCamera();
  void ActivatePlayerCamera();
  void ActivateStartingGridCamera();
  void ActivateCinematicCamera();
  void ActivateReplayCamera();
  // The camera showing now; empty between cameras.
  engine::Camera* active() const;
  const char* activeName() const;

 protected:
  void LateUpdate() override;

 private:
  void DisableCountdownCameras();
  void Only(engine::Camera* camera);

  int countdownIndex_ = -1;
  float orbit_ = 0;
};
