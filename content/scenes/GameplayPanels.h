#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/gameplay/GameplayProps.h"

namespace engine {
class GameObject;
}
class InputControls;
class Tovra_GameController;
class ReviveOfferWall;
class ReviveManager;
class GameplayHud;
class RideProgressHud;

namespace content {

// The gameplay canvas: the heads-up display, the on-screen controls in both
// hands' layouts, and every panel of a ride with its buttons wired to the
// controller; an off-road ride's also has the security camera's picture.
// Fills the controller's widget record.
struct GameplayCanvas {
  engine::GameObject* canvas = nullptr;
  InputControls* buttons = nullptr;
  ReviveOfferWall* offerWall = nullptr;
  ReviveManager* reviveManager = nullptr;
  GameplayHud* hud = nullptr;
};

GameplayCanvas BuildGameplayCanvas(Tovra_GameController* controller, bool offroad);

// The panel over the ride that says the chosen level is not in the data,
// with the way back to the menu.
void ShowMissingLevel(engine::GameObject* canvas, Tovra_GameController* controller, int level);

// The ride's progress on the HUD, in the HUD's own layer: the bar to the
// finish with the metres left, the checkpoints passed, and the level's
// number and name shown as the ride begins.
RideProgressHud* BuildRideProgress(engine::GameObject* canvas, Tovra_GameController* controller,
                                   const std::vector<engine::Vector3>& route,
                                   const std::string& caption, const std::string& levelName);

}  // namespace content
