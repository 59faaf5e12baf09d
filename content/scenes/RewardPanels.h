#pragma once

#include "content/scenes/MainMenuPanels.h"
#include "engine/core/GameObject.h"

class Tovra_DailyRewards;

// The main menu's store and daily rewards: their dialogs over the menu's
// canvas. The menu's buttons that open them are the menu's own.
namespace content::rewards {

struct RewardScreens {
  engine::GameObject* store = nullptr;
  Tovra_DailyRewards* daily = nullptr;
};

RewardScreens BuildStoreAndDailyRewards(engine::GameObject* canvas, menu::MenuRef menu);

}  // namespace content::rewards
