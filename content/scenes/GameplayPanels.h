#pragma once

#include "game/gameplay/GameplayProps.h"

namespace engine {
class GameObject;
}
class InputControls;
class Tovra_GameController;
class ReviveOfferWall;
class ReviveManager;
class GameplayHud;

namespace content {

// The gameplay canvas: the heads-up display, the on-screen controls in both
// hands' layouts, and every panel of a ride with its buttons wired to the
// controller. Fills the controller's widget record.
struct GameplayCanvas {
  engine::GameObject* canvas = nullptr;
  InputControls* buttons = nullptr;
  ReviveOfferWall* offerWall = nullptr;
  ReviveManager* reviveManager = nullptr;
  GameplayHud* hud = nullptr;
};

GameplayCanvas BuildGameplayCanvas(Tovra_GameController* controller);

}  // namespace content
