/*
 * Switches the race between its views by enabling one camera and disabling the others. The four
 * Activate methods all go through one helper, which also clears the countdown cameras; the
 * countdown step instead leaves the player's camera alone. The current view is worked out from the
 * enabled flags on each call rather than stored, and the orbit for the finish and replay views
 * runs for whichever of them is enabled.
 */
#include "game/racing/kit/RaceCameraManager.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/CountdownCameras.h"

using namespace engine;

// A null `camera` matches none of the four, so activating a view that was not set leaves them all
// off.
void RaceCameraManager::Only(Camera* camera) {
  if (CountdownCameras* countdown = countdownCameras) countdown->DisableAllCountdownCameras();
  for (Camera* c :
       {playerCamera.get(), startingGridCamera.get(), cinematicCamera.get(), replayCamera.get()})
    if (c) c->SetEnabled(c == camera);
}

void RaceCameraManager::NextCountdownCamera() {
  CountdownCameras* countdown = countdownCameras;
  if (!countdown) return;
  // The grid's view gives way; the player's comes back with the last step.
  if (Camera* grid = startingGridCamera) grid->SetEnabled(false);
  countdown->SwitchToNextCamera();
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

// Countdown cameras are asked first because the player's may be enabled at the same time and would
// otherwise be reported.
Camera* RaceCameraManager::active() const {
  // A countdown camera draws over the player's, which comes back under it.
  if (CountdownCameras* countdown = countdownCameras)
    for (const Ref<Camera>& c : countdown->_cameras)
      if (c && c->enabled() && c->gameObject()->activeInHierarchy()) return c.get();
  for (Camera* c :
       {playerCamera.get(), startingGridCamera.get(), cinematicCamera.get(), replayCamera.get()})
    if (c && c->enabled()) return c;
  return nullptr;
}

const char* RaceCameraManager::activeName() const {
  Camera* c = active();
  if (!c) return "";
  if (c == playerCamera.get()) return "player";
  if (c == startingGridCamera.get()) return "startingGrid";
  if (c == cinematicCamera.get()) return "cinematic";
  if (c == replayCamera.get()) return "replay";
  // Whatever active() returns beyond the four named cameras can only have come from the countdown
  // list.
  return "countdown";
}

void RaceCameraManager::LateUpdate() {
  if (!target) return;
  // The finish and replay views circle the player slowly at head height.
  for (Camera* c : {cinematicCamera.get(), replayCamera.get()}) {
    if (!c || !c->enabled()) continue;
    // Unscaled time keeps the circling going whatever the time scale. At 0.35 radians a second one
    // round takes about 18 seconds.
    orbit_ += Time::unscaledDeltaTime * 0.35f;
    Vector3 centre = target->position() + Vector3(0, 1.2f, 0);
    Vector3 at = centre + Vector3(std::cos(orbit_) * 6, 1.6f, std::sin(orbit_) * 6);
    c->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(centre - at));
  }
}
