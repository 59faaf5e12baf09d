#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Tovra_GameController;

// The free revive panel: counts five seconds of real time down with a
// draining bar while the game is frozen; the level fails when the count
// ends or the player declines.
class ReviveManager : public engine::Behaviour {
 public:
  engine::Ref<Tovra_GameController> gameController;
  engine::Ref<engine::Image> reviveFillBar;
  engine::Ref<engine::Text> reviveCount;

  // The revive button: closes the panel; the scene's button also revives.
  void RevivePlayer();
  void NoThanks();
  int count() const { return count_; }

 protected:
  // Every opening counts afresh, not only the first: a second crash in the
  // same ride gets the same five seconds.
  void OnEnable() override;

 private:
  engine::Routine Count();
  engine::Routine Drain();

  int count_ = 5;
};
