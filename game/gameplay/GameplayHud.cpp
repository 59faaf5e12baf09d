#include "game/gameplay/GameplayHud.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

bool GameplayHud::Pausable() const {
  if (!gameController) return false;
  const Tovra_GameController& c = *gameController;
  return !c.isClicked && !c.isCompleteCalled && !c.isfailedCalled && engine::Time::timeScale > 0;
}

void GameplayHud::OnApplicationFocus(bool focused) {
  // Looked at in the next frame: a trip to the background and back that
  // no frame saw (a phone's, which its app-open ad answers) is no pause.
  unfocused_ = !focused;
}

void GameplayHud::Update() {
  if (unfocused_) {
    unfocused_ = false;
    if (Pausable()) {
      Tovra_GameController& c = *gameController;
      if (engine::GameObject* pause = c.gameplay_UI.pausePanel.get()) pause->SetActive(true);
      // No ad for a pause the player did not ask for.
      c.PauseGame(false);
      return;
    }
  }
  if (gameController && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Tovra_GameController& c = *gameController;
    engine::GameObject* pause = c.gameplay_UI.pausePanel.get();
    if (c.isClicked) {
      if (pause) pause->SetActive(false);
      c.ResumeGame();
    } else if (Pausable()) {
      if (pause) pause->SetActive(true);
      c.PauseGame(true);
    }
  }
  if (flipsText) flipsText->text = std::to_string(GameManager::Instance().flipCount);
  Bicycle_code* bike = gameController ? gameController->rideBike() : nullptr;
  if (speedText && bike)
    speedText->text = std::to_string(static_cast<int>(std::lround(std::fabs(bike->bikeSpeed))));
}
