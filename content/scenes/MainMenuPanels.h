#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "game/frontend/Tovra_MainMenu.h"

// The main menu's dialogs, each built over the menu's canvas and wired to
// the menu controller.
namespace content::menu {

using MenuRef = engine::Ref<Tovra_MainMenu>;

// A handler that calls `op` on the menu while it lives, after the click.
std::function<void()> Call(MenuRef menu, void (Tovra_MainMenu::*op)());
// A rounded button that plays the menu's click before its action.
engine::Button* MenuButton(const std::string& name, engine::GameObject* parent,
                           const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                           engine::Color color, MenuRef menu, std::function<void()> action);

void BuildProfile(engine::GameObject* canvas, MenuRef menu);
void BuildModes(engine::GameObject* canvas, MenuRef menu);
// The reset question, the exit question, the how-to-play page and the
// welcome back from a ride.
void BuildDialogs(engine::GameObject* canvas, MenuRef menu);
void BuildRatingPrompt(engine::GameObject* canvas, MenuRef menu);
void BuildUpdatePrompt(engine::GameObject* canvas, MenuRef menu);
// The developer screens, for a build started with --developer.
engine::GameObject* BuildDeveloperPanel(engine::GameObject* canvas, MenuRef menu);

}  // namespace content::menu
