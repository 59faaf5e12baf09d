#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One bicycle of the selection screen, as the scene configures it, in
// display order. The saved list SaveData.Players is matched to these by
// position; the saved name, stats and lock state win at start.
struct PlayerProperties {
  enum class UnlockType { none = 0, withCoins = 2 };

  std::string playerName;
  // The three stats, 0..100, shown as bars.
  int playerHealth = 0;
  int playerDamage = 0;
  int playerRange = 0;
  // The model shown while this bicycle is on the turntable.
  engine::Ref<engine::GameObject> playerObject;
  bool isLocked = false;
  UnlockType unlockType = UnlockType::none;
  int unlockCoins = 0;
  bool isCoinBased = false;
  // Push this entry's name and stats (never its lock) into the saved record
  // at the next start of the screen: a designer's retune reaches old saves.
  bool updateNow = false;
};
