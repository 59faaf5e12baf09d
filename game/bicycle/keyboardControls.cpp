/*
 * Polls the keyboard each frame and writes pedal, steering, weight shift and button states into
 * the ControlHub on the object named "gameScenario".
 */
#include "game/bicycle/keyboardControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

void keyboardControls::Start() {
  ctrlHub = GameObject::Find("gameScenario");
  if (ctrlHub) controlHub = ctrlHub->GetComponent<ControlHub>();
}

void keyboardControls::Update() {
  if (!controlHub) return;
  ControlHub& hub = *controlHub;
  bool manual = Input::GetKey(KeyCode::Alpha2);
  if (!manual) {
    // Full pedal stays just under the manual drive; full brake stays -1.
    float axis = Input::GetAxis("Vertical");
    // A full axis of 1 gives about 0.899, while -1 is scaled down and then back up to -1. Only the
    // manual key reaches 1.
    hub.Vertical = axis / 1.112f;
    if (axis < 0) hub.Vertical *= 1.112f;
  }
  hub.Horizontal = steer_.Step(Input::GetAxisKeys("Horizontal"), Time::deltaTime, &hub) +
                   Input::GetAxisAnalog("Horizontal");
  if (manual) hub.Vertical = 1;

  bool fwd = Input::GetKey(KeyCode::F), back = Input::GetKey(KeyCode::V);
  // Moves 0.1 per frame whatever the frame time, so a full shift takes about ten frames; releasing
  // both keys drops it to 0 at once. Holding both from 0 goes to 0.1 and back.
  if (fwd) hub.VerticalMassShift = Mathf::Min(hub.VerticalMassShift + 0.1f, 1.0f);
  if (back) hub.VerticalMassShift = Mathf::Max(hub.VerticalMassShift - 0.1f, -1.0f);
  if (!fwd && !back) hub.VerticalMassShift = 0;

  bool right = Input::GetKey(KeyCode::E), left = Input::GetKey(KeyCode::Q);
  if (right) hub.HorizontalMassShift = Mathf::Min(hub.HorizontalMassShift + 0.1f, 1.0f);
  if (left) hub.HorizontalMassShift = Mathf::Max(hub.HorizontalMassShift - 0.1f, -1.0f);
  if (!right && !left) hub.HorizontalMassShift = 0;

  hub.rearBrakeOn = Input::GetKey(KeyCode::X);
  // Held, or tapped since the last physics step, which takes it (a restart clears the record).
  hub.restartBike = Input::GetKey(KeyCode::R) || hub.restartBike;
  hub.fullRestartBike = Input::GetKey(KeyCode::RightShift);
  // True only in the frame the key goes down, unlike the held keys above.
  hub.reverse = Input::GetKeyDown(KeyCode::C);
}
