#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CountdownCameras;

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
  engine::Ref<CountdownCameras> countdownCameras;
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
  void Only(engine::Camera* camera);

  float orbit_ = 0;
};
