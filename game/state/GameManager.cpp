/*
 * Builds the session state on first use and resets it in place, keeping held references valid.
 */
#include "game/state/GameManager.h"

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void GameManager::ResetForTests() {
  Instance() = GameManager();
  // Statics, so the assignment above leaves them untouched.
  totalLevelsCount = 70;
  gt_StuntTotalLevelsCount = 30;
  extremeTotalLevelsCount = 20;
  offroadTotalLevelsCount = 30;
}
