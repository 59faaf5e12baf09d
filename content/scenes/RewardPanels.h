#pragma once

#include "content/scenes/MainMenuPanels.h"
#include "engine/core/GameObject.h"

// The main menu's store and daily rewards: their dialogs over the menu's
// canvas and the buttons on the menu that open them.
namespace content::rewards {

void BuildStoreAndDailyRewards(engine::GameObject* canvas, engine::GameObject* menuPanel,
                               menu::MenuRef menu);

}  // namespace content::rewards
