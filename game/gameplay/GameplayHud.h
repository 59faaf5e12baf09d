#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Tovra_GameController;

// The ride's live read-outs beside the controller's own texts (the
// bicycle's speed and the flips so far), and the desktop's pause key:
// Escape pauses a ride and resumes a paused one. A window that loses the
// focus mid-ride (and has not got it back by the next frame) pauses it too,
// so the player comes back to the pause panel.
class GameplayHud : public engine::Behaviour {
 public:
  engine::Ref<Tovra_GameController> gameController;
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> flipsText;

 protected:
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  // Whether the ride runs and may be paused (not over, not paused already).
  bool Pausable() const;
  bool unfocused_ = false;
};
