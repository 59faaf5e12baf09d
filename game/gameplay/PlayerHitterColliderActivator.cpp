/*
 * Switches the hitter object on once, delay seconds after Start.
 */
#include "game/gameplay/PlayerHitterColliderActivator.h"

void PlayerHitterColliderActivator::Start() {
  Invoke(
      "ActivateHitter",
      [this] {
        if (hitterObj) hitterObj->SetActive(true);
      },
      delay);
}
