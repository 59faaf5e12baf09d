/*
 * Watches the bicycle each frame and, once a crash has lasted crashDelay, opens the offer wall or
 * else the free revive panel. waiting_ keeps a second routine from starting, and offered_ limits a
 * crash to one offer until the bicycle is upright again.
 */
#include "game/gameplay/CrashRevive.h"

#include "engine/core/GameObject.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/gameplay/ReviveManager.h"
#include "game/gameplay/ReviveOfferWall.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

using namespace engine;

bool CrashRevive::RideOver() const {
  return !gameController || gameController->isCompleteCalled || gameController->isfailedCalled ||
         GameManager::Instance().showStats;
}

void CrashRevive::Update() {
  Bicycle_code* bike = gameController ? gameController->rideBike() : nullptr;
  if (!bike) return;
  if (!bike->crashed) {
    offered_ = false;
    return;
  }
  if (waiting_ || offered_ || RideOver()) return;
  waiting_ = true;
  StartRoutine(AfterCrash(), "AfterCrash");
}

Routine CrashRevive::AfterCrash() {
  co_await Seconds(crashDelay);
  waiting_ = false;
  // Looked up again, since a restart or the end of the ride may have come during the wait.
  Bicycle_code* bike = gameController ? gameController->rideBike() : nullptr;
  if (!bike || !bike->crashed || RideOver()) co_return;
  offered_ = true;
  if (offerWall && offerWall->ShowOfferWall()) co_return;
  if (reviveManager) reviveManager->gameObject()->SetActive(true);
}
