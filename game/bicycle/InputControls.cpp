#include "game/bicycle/InputControls.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

void InputControls::Awake() {
  inst = this;
}

void InputControls::Update() {
  if (!controlHub) return;
  // Divided so that the pedal button alone stays below the manual drive;
  // pedal and key together reach it.
  controlHub->Vertical = (verticalValue + Input::GetAxis("Vertical")) / 1.2f;
  // The buttons and the keys ramp the bars over together; a stick adds its
  // own value as it is.
  float held = horizontalValue + Input::GetAxisKeys("Horizontal");
  controlHub->Horizontal =
      steer_.Step(held, Time::deltaTime, controlHub.get()) + Input::GetAxisAnalog("Horizontal");
  // Latches: only the brake button's release or a restart lets go.
  if (Input::GetKey(KeyCode::X)) controlHub->rearBrakeOn = true;
  // The restart key works whatever the layout; the step that restarts clears it.
  if (Input::GetKeyDown(KeyCode::R)) controlHub->restartBike = true;
}

void InputControls::OnPointerDown(float inputValue) {
  int code = static_cast<int>(inputValue);
  if (static_cast<float>(code) != inputValue) return;
  switch (code) {
    case 1:
      verticalValue = 1;
      break;
    case 2:
      if (controlHub) controlHub->rearBrakeOn = true;
      break;
    case 3:
      horizontalValue = 1.1f;
      break;
    case 4:
      horizontalValue = -1.1f;
      break;
    case 5:
      if (controlHub) controlHub->restartBike = true;
      break;
    default:
      break;
  }
}

void InputControls::OnPointerUp(float inputValue) {
  int code = static_cast<int>(inputValue);
  if (static_cast<float>(code) != inputValue) return;
  switch (code) {
    case 1:
      verticalValue = 0;
      break;
    case 2:
      if (controlHub) controlHub->rearBrakeOn = false;
      break;
    case 3:
    case 4:
      horizontalValue = 0;
      break;
    case 5:
      if (controlHub) controlHub->restartBike = false;
      break;
    default:
      break;
  }
}
