/*
 * Opening the panel freezes the game and starts two routines, one for the number and one for the
 * bar. Either the count or the decline button ends in NoThanks.
 */
#include "game/gameplay/ReviveManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/gameplay/Tovra_GameController.h"

using namespace engine;

void ReviveManager::OnEnable() {
  Time::timeScale = 0;
  count_ = 5;
  if (reviveCount) reviveCount->text = std::to_string(count_);
  if (reviveFillBar) reviveFillBar->SetFillAmount(1);
  StartRoutine(Count(), "Count");
  StartRoutine(Drain(), "Drain");
}

Routine ReviveManager::Count() {
  while (count_ > 0) {
    // Real seconds, because game time stands still at time scale 0.
    co_await RealSeconds(1);
    --count_;
    if (reviveCount) reviveCount->text = std::to_string(count_);
  }
  // 0 is written and the panel goes at once: it is never on screen for a second.
  NoThanks();
}

Routine ReviveManager::Drain() {
  for (;;) {
    co_await RealSeconds(0.04);
    // A full bar takes 100 steps of 0.04 seconds, about four seconds.
    if (reviveFillBar) reviveFillBar->SetFillAmount(reviveFillBar->fillAmount() - 0.01f);
  }
}

void ReviveManager::RevivePlayer() {
  gameObject()->SetActive(false);
}

void ReviveManager::NoThanks() {
  // Time runs again before the level is failed.
  Time::timeScale = 1;
  gameObject()->SetActive(false);
  if (gameController) gameController->LevelFailed();
}
