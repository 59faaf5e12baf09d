#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class RaceManager;

// The race's screen: the count before the start, the player's position,
// lap and clock, the standings, the race-info line, and the pause, fail,
// finish and results panels, each shown for the state the race is in.
class RaceScreen : public engine::Behaviour {
 public:
  engine::Ref<RaceManager> manager;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> positionText;
  engine::Ref<engine::Text> lapText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> standingsText;
  engine::Ref<engine::Text> raceInfoText;
  engine::Ref<engine::GameObject> hudPanel;
  engine::Ref<engine::GameObject> controls;  // the riding buttons, back with the count's end
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> failPanel;
  engine::Ref<engine::Text> failTitleText;
  engine::Ref<engine::Text> failMessageText;
  engine::Ref<engine::GameObject> finishPanel;
  engine::Ref<engine::GameObject> resultsPanel;
  engine::Ref<engine::GameObject> replayPanel;
  engine::Ref<engine::Text> resultsText;
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Text> unlockText;

  // What the game keeps on the screen.
  int reward = 0;
  bool modeUnlockMessageShown = false;
  engine::Ref<engine::GameObject> modeUnlockPanel;
  engine::Ref<engine::Text> modeUnlockText;
  std::string nextScene = "MyLevelSelection";
  std::string menuScene = "MyMainMenu";
  // A restart fades through black when a screen fade exists.
  bool fadeOnExit = true;
  float fadeDuration = 1;
  // Called each time the panels change.
  std::function<void()> onRefreshPanels;

  void ShowRaceInfo(const std::string& text, float seconds, engine::Color color);
  void ClearRaceInfo();
  void ShowFail(const std::string& title, const std::string& message);
  void RefreshPanels();
  // "1:05.32"
  static std::string FormatTime(float seconds);
  std::string Standings() const;

 protected:
  void Update() override;

 private:
  float infoLeft_ = 0;
  bool failing_ = false;
  int shownPanels_ = -1;
};
