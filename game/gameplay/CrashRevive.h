#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Tovra_GameController;
class ReviveOfferWall;
class ReviveManager;

// A crash ends the attempt once the rider has lain for a moment: the paid
// revive opens when a rewarded video is at hand, the free one otherwise.
// A restart before then (R, the restart button) carries on without either.
class CrashRevive : public engine::Behaviour {
 public:
  engine::Ref<Tovra_GameController> gameController;
  engine::Ref<ReviveOfferWall> offerWall;
  engine::Ref<ReviveManager> reviveManager;
  float crashDelay = 2;  // game seconds

  bool waiting() const { return waiting_; }

 protected:
  void Update() override;

 private:
  engine::Routine AfterCrash();
  bool RideOver() const;

  bool waiting_ = false;
  bool offered_ = false;
};
