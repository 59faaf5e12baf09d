#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bicycle/KeySteering.h"

class ControlHub;

// The gameplay screen's on-screen buttons (each passes its code to the press
// and release handlers) plus the key axes, written into the input record.
class InputControls : public engine::Behaviour {
 public:
  static inline engine::Ref<InputControls> inst;  // the last one created

  engine::Ref<ControlHub> controlHub;
  float horizontalValue = 0;
  float verticalValue = 0;

  // Codes: 1 pedal, 2 rear brake, 3 steer right, 4 steer left, 5 restart.
  void OnPointerDown(float inputValue);
  void OnPointerUp(float inputValue);

 protected:
  void Awake() override;
  void Update() override;

 private:
  KeySteering steer_;
};
