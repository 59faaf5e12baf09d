#include "game/gameplay/RideRestart.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/bicycle/ControlHub.h"
#include "game/state/GameManager.h"

using namespace engine;

void RideRestart::Update() {
  // Once the ride is over the result panel owns the screen, and a frozen
  // game (paused, or an offer open) waits for its panel.
  if (Input::GetKeyDown(KeyCode::R) && !GameManager::Instance().showStats && Time::timeScale > 0)
    Request();
}

void RideRestart::LateUpdate() {
  if (!pending_ || !controlHub) return;
  controlHub->restartBike = true;
  armed_ = true;
}

void RideRestart::FixedUpdate() {
  // Every component's step this time round saw the request.
  if (!armed_) return;
  armed_ = false;
  pending_ = false;
}
