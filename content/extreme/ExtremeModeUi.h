#pragma once

class GameController;
class Player_mine;

namespace content {

// The extreme scene's canvas: the control-type choice, the arrow buttons,
// the HUD, the pause, result and mode-unlock panels and the loading screen,
// each button wired to the controller. Fills the controller's `Ui`.
void BuildExtremeModeUi(GameController* controller, Player_mine* rider);

}  // namespace content
