#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlHub;

// Puts the bicycle back at its last respawn point: the R key and the restart
// button in every control layout, and the revive. The keyboard layout
// rewrites the restart request every frame from the R key, so a request is
// held after every frame's input until a physics step has seen it.
class RideRestart : public engine::Behaviour {
 public:
  engine::Ref<ControlHub> controlHub;

  void Request() { pending_ = true; }
  bool pending() const { return pending_; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  bool pending_ = false;
  bool armed_ = false;
};
