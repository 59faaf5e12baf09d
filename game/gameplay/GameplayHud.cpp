#include "game/gameplay/GameplayHud.h"

#include <cmath>
#include <string>

#include "game/bicycle/Bicycle_code.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

void GameplayHud::Update() {
  if (flipsText) flipsText->text = std::to_string(GameManager::Instance().flipCount);
  Bicycle_code* bike = gameController ? gameController->rideBike() : nullptr;
  if (speedText && bike)
    speedText->text = std::to_string(static_cast<int>(std::lround(std::fabs(bike->bikeSpeed))));
}
