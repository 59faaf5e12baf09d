#pragma once

#include "content/scenes/MainMenuPanels.h"

// The settings panel over the menu's canvas, with its own pages: the display
// and quality settings and the key and pad bindings. Each page is one of the
// menu's `settingsPages`; back leads to the settings panel.
namespace content::menu {

void BuildSettings(engine::GameObject* canvas, MenuRef menu);

}  // namespace content::menu
