/*
 * Sets up a Tovra_GameController under a bare root object, with text and panel widgets wired into
 * its UI record so a test can read what it shows. A test passes its level records to Make, which
 * fills the shared GameManager before it creates the controller. Results are then read from the
 * widgets or from the stored save text.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"
#include "game/state/SaveDataJson.h"
#include "tests/game/state/StateFixture.h"

namespace gameplay_test {

// A gameplay controller on its own, with the widgets the checks read and
// level records given by the test; no track or bicycle.
class GameplayTest : public state_test::StateTest {
 protected:
  static Gameplay_Level_Props Level(int win, int lose = 0, bool timeBased = false, int time = 0,
                                    int timeReward = 0) {
    Gameplay_Level_Props p;
    p.winReward = win;
    p.loseReward = lose;
    p.isTimeBased = timeBased;
    p.timeInSeconds = time;
    p.timeReward = timeReward;
    return p;
  }

  // The level goes into selectedLevel as given, with no check against the size of the list.
  Tovra_GameController* Make(GameMode mode, int level, std::vector<Gameplay_Level_Props> levels) {
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = mode;
    gm.selectedLevel = level;
    gm.Initialized = true;
    engine::BuildScope scope;
    root_ = engine::GameObject::Create("GameController");
    auto* c = root_->AddComponent<Tovra_GameController>();
    c->gameplay_Level_Props = std::move(levels);
    c->GameWinDelay = 0.5f;
    c->GameLooseDelay = 0.5f;
    Gameplay_UI& ui = c->gameplay_UI;
    ui.levelTime = TextIn("ClockBox", "levelTime");
    ui.totalCoins = TextIn("CoinsBox", "totalCoins");
    ui.gameLevel = TextIn("LevelBox", "gameLevel");
    ui.levelCompleteCoins = TextIn("LevelCompletePanel", "levelCompleteCoins");
    ui.ModeUnlockPanelText = TextIn("ModeUnlockPanel", "ModeUnlockPanelText");
    // TextIn returns only the text, so its panel is reached through the text's parent.
    ui.ModeUnlockPanel = ui.ModeUnlockPanelText->transform()->parent()->gameObject();
    ui.levelCompletePanel = ui.levelCompleteCoins->transform()->parent()->gameObject();
    ui.gameCompletePanel = Panel("GameCompletePanel");
    ui.levelFailPanel = Panel("LevelFailPanel");
    ui.bestTime1 = TextIn("BestTimeRow", "bestTime1");
    GameObject* box = Panel("BestTimeBox");
    // The row moves from the root into the box, so hiding the box hides the row and its text too.
    ui.bestTime1->transform()->parent()->SetParent(box->transform());
    for (GameObject* p : {ui.ModeUnlockPanel.get(), ui.levelCompletePanel.get(),
                          ui.gameCompletePanel.get(), ui.levelFailPanel.get(), box})
      p->SetActive(false);
    return c;
  }

  // A widget that is itself active but sits under a hidden panel counts as not shown, and so does
  // a null reference.
  static bool Shown(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
  }
  // The coins as they reached the store.
  static int StoredCoins() {
    // Text that does not parse gives -1, which keeps it apart from a stored balance of 0.
    auto doc = SaveDataJson::Parse(Tovra_SaveLoad::StoredText());
    return doc ? (*doc)["Coins"].get<int>() : -1;
  }

 private:
  using GameObject = engine::GameObject;
  GameObject* Panel(const std::string& name) {
    return GameObject::Create<engine::RectTransform>(name, root_->transform());
  }
  // Each call makes a new parent, so two texts given the same parent name still land in separate
  // panels.
  engine::Text* TextIn(const std::string& parent, const std::string& name) {
    GameObject* p = Panel(parent);
    return GameObject::Create<engine::RectTransform>(name, p->transform())
        ->AddComponent<engine::Text>();
  }

  // Null until Make runs; Panel and TextIn dereference it, so it must be set first.
  GameObject* root_ = nullptr;
};

}  // namespace gameplay_test
