#include "game/racing/kit/RaceCameraManager.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using namespace engine;

void RaceCameraManager::DisableCountdownCameras() {
  for (const Ref<Camera>& c : countdownCameras)
    if (c) c->SetEnabled(false);
}

void RaceCameraManager::Only(Camera* camera) {
  DisableCountdownCameras();
  for (Camera* c :
       {playerCamera.get(), startingGridCamera.get(), cinematicCamera.get(), replayCamera.get()})
    if (c) c->SetEnabled(c == camera);
}

void RaceCameraManager::NextCountdownCamera() {
  if (countdownCameras.empty()) return;
  countdownIndex_ = (countdownIndex_ + 1) % static_cast<int>(countdownCameras.size());
  for (Camera* c :
       {playerCamera.get(), startingGridCamera.get(), cinematicCamera.get(), replayCamera.get()})
    if (c) c->SetEnabled(false);
  for (int i = 0; i < static_cast<int>(countdownCameras.size()); ++i)
    if (Camera* c = countdownCameras[i]) c->SetEnabled(i == countdownIndex_);
}

void RaceCameraManager::ActivatePlayerCamera() {
  Only(playerCamera);
}

void RaceCameraManager::ActivateStartingGridCamera() {
  Only(startingGridCamera);
}

void RaceCameraManager::ActivateCinematicCamera() {
  Only(cinematicCamera);
}

void RaceCameraManager::ActivateReplayCamera() {
  Only(replayCamera);
}

Camera* RaceCameraManager::active() const {
  for (Camera* c :
       {playerCamera.get(), startingGridCamera.get(), cinematicCamera.get(), replayCamera.get()})
    if (c && c->enabled()) return c;
  for (const Ref<Camera>& c : countdownCameras)
    if (c && c->enabled()) return c.get();
  return nullptr;
}

const char* RaceCameraManager::activeName() const {
  Camera* c = active();
  if (!c) return "";
  if (c == playerCamera.get()) return "player";
  if (c == startingGridCamera.get()) return "startingGrid";
  if (c == cinematicCamera.get()) return "cinematic";
  if (c == replayCamera.get()) return "replay";
  return "countdown";
}

void RaceCameraManager::LateUpdate() {
  if (!target) return;
  // The finish and replay views circle the player slowly at head height.
  for (Camera* c : {cinematicCamera.get(), replayCamera.get()}) {
    if (!c || !c->enabled()) continue;
    orbit_ += Time::unscaledDeltaTime * 0.35f;
    Vector3 centre = target->position() + Vector3(0, 1.2f, 0);
    Vector3 at = centre + Vector3(std::cos(orbit_) * 6, 1.6f, std::sin(orbit_) * 6);
    c->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(centre - at));
  }
}
