#include "game/gameplay/RideRestart.h"

#include "engine/input/Input.h"
#include "game/bicycle/ControlHub.h"
#include "game/state/GameManager.h"

using namespace engine;

void RideRestart::Update() {
  // Once the ride is over the result panel owns the screen.
  if (Input::GetKeyDown(KeyCode::R) && !GameManager::Instance().showStats) Request();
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
