#pragma once

#include "content/scenes/MainMenuPanels.h"

// The settings panel's own pages, over the menu's canvas: the display and
// quality settings and the key and pad bindings. Each is one of the menu's
// `settingsPages`; back leads to the settings panel.
namespace content::menu {

engine::GameObject* BuildDisplayPage(engine::GameObject* canvas, MenuRef menu);
engine::GameObject* BuildControlsPage(engine::GameObject* canvas, MenuRef menu);

}  // namespace content::menu
