/*
 * Start finds the shared ControlHub once and Update writes to it every frame; without a hub, the
 * keys have no effect.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bicycle/KeySteering.h"

namespace engine {
class GameObject;
}

class ControlHub;

// Desktop keys straight into the input record.
class keyboardControls : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ctrlHub;
  engine::Ref<ControlHub> controlHub;

 protected:
  void Start() override;
  void Update() override;

 private:
  KeySteering steer_;
};
