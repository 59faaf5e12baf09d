#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/remote_config/AD_Placeholders.h"
#include "game/state/GameEnums.h"

// A level button of the career/time-trial grid or the extreme grid. Its
// second child is the time panel, whose first child is a text; it may carry
// a highlight (MRS_Manager) and a ShineEffect.
struct NormalLevelProperties {
  engine::Ref<engine::Button> gamelLevel;
  bool isLocked = true;
};

// A button of the GT-stunt/off-road grid.
struct GTStuntLevelProperties {
  engine::Ref<engine::Button> gameLevel;
  bool isLocked = true;
};

// A special event's button: its children "Lock" (the padlock and the
// price, with the text NAME + "Price"), NAME + "Tick" (shown once the event
// is won) and the highlight of a level button.
struct SpecialLevelProperties {
  enum class UnlockType { none = 0, withCoins = 2 };
  engine::Ref<engine::Button> gamelLevel;
  bool isLocked = true;
  UnlockType unlockType = UnlockType::none;
  int unlockCoins = 0;
  bool isCoinBased = false;
};

// One racing track's card, in card order. The card has descendants "Lock"
// (an overlay with its own button), "Price", "LevelNo", "LapCount",
// "RaceType", "LevelBestTime", "LevelReward", "AiDifficulty", "AiCount" and
// "TrackLength", each with a text.
struct RacingLevelsTracksData {
  bool isLocked = true;
  engine::Ref<engine::GameObject> levelCard;
  int levelPrice = 0;
  int levelReward = 0;
  float trackLength = 0;
  int lapCount = 1;
  int aiCount = 2;
  RaceType raceType = RaceType::Circuit;
  AIDifficulty aiDifficulty = AIDifficulty::Easy;
  float levelBestTime = 0;
};

struct LevelSelection_Sounds {
  engine::Ref<engine::AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX,
      buyingBtnSFX;
  bool sameBGMInNextScene = false;
};

struct LevelSelectionUI {
  engine::Ref<engine::GameObject> loadingPanel, normalLevelPanel, specialLevelPanel, unlockPanel,
      gtLevelsPanel, racingLevelsPanel, extremePanel, eventsBtn, levelsBtn;
  engine::Ref<engine::Sprite> lockedImage, defaultImage;
  engine::Ref<engine::Text> loadProgressText, totalCoins, notEnoughCoins;
  engine::Ref<engine::Image> barFill;
  // Beyond the plain screen: the button that starts the chosen level, and
  // the heading naming the mode.
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Text> modeTitle;
  // In the unlock panel: the offer of an event (its price, buy and cancel)
  // and the plain close of a message about a racing track.
  engine::Ref<engine::GameObject> unlockOffer, unlockClose;
  engine::Ref<engine::Text> unlockTitle;
};

// The level selection screen: the grid of the current mode with its locks,
// best times in time trial and the racing track cards; hands the chosen
// level to the mode's gameplay scene through GameManager.selectedLevel.
class Tovra_LevelSelection : public engine::Behaviour {
 public:
  static inline engine::Ref<Tovra_LevelSelection> instance;
  static constexpr const char* kRacingScene = "RacingGamplay";
  static constexpr const char* kNotEnoughCoins = "You dont have enough Coins";
  static constexpr const char* kUnlocked = "Congradulations!You have unlock this level";

  LevelSelection_Sounds soundProps;
  LevelSelectionUI levelSelectionUI;
  std::vector<NormalLevelProperties> normalLevelProps;
  std::vector<GTStuntLevelProperties> gtStuntlevelsProps;
  std::vector<SpecialLevelProperties> specialLevelProps;
  std::vector<RacingLevelsTracksData> racingLevelProps;
  std::vector<NormalLevelProperties> extremeLevelProps;
  Scenes PreviousScene = Scenes::MyMainMenu;
  Scenes NextScene = Scenes::MyGamePlay;
  int lockedLevelIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> bgMusicReferences;
  // Buttons per row of the grids, for the keyboard's up and down.
  int gridColumns = 10;
  // How many levels of each set this build can ride (-1: every button's).
  // Buttons past them stay locked whatever the progress, so a counter ahead
  // of the levels on disk never starts a ride that is not there.
  struct LevelsInBuild {
    int normal = -1, gtStunt = -1, offroad = -1, extreme = -1;
  } levelsInBuild;
  // Levels of each set whose data is bad (zero-based): they keep their
  // button, shown as unavailable, and are never started.
  struct UnavailableLevels {
    std::vector<int> normal, gtStunt, offroad, events;
  } unavailableLevels;
  bool Unavailable(GameMode mode, int index) const;

  void SoundsInitialization();
  void SetupLevelButtons();
  void CheckLevelStatus();
  void SelectSimpleMode();
  void SelectTimeMode();
  void PlayLevel();
  void BackBtn();
  void SpecialEvents();
  void NormalLevels();
  void Gt_StuntLevels();
  void UnlockBtn(int levelIndex);
  void PurchaseWithCoins();
  void CancleBtn();
  void ShowAds(AD_Placeholders id, const std::string& SceneName);
  void showBanner();

  // The racing cards.
  void SaveFirstTimeRacinglevelsData();
  void loadAllReadySaveRacingLevekInfo();
  void SetUpRacingLevelCards();
  static std::string FormatTime(float time);
  void onRacingLevelCardClick(int index);
  void onBuyClick(int index);
  // The keyboard's way along the cards: the chosen card moves by `step` and
  // comes into view; Return does what a tap on it does.
  void MoveCardSelection(int step);
  void PressChosenCard();
  // Scrolls the row of cards: 0 its first card, 1 its last.
  void ScrollCardsTo(float position);
  int selectedCard() const { return selectedCard_; }

  // "mm : ss" of a best time in whole seconds.
  static std::string FormatPlayTime(int seconds);
  // The unlock counter of the current mode's grid.
  static int Counter(GameMode mode);
  // The levels of the mode's grid that can be played now: its counter,
  // within the levels this build has.
  int OpenLevels(GameMode mode) const;
  // The scene the current mode's levels are ridden in.
  std::string SceneForMode(GameMode mode) const;
  // The buttons of the grid the current mode shows.
  std::vector<engine::Button*> GridButtons() const;
  // Moves the choice by `step` among the open levels (the keyboard's arrows).
  void MoveSelection(int step);
  // Scrolls the current grid: 1 its top, 0 its bottom.
  void ScrollGridTo(float position);
  bool leaving() const { return leaving_; }

  // The special events: the saved state put on the buttons, the buttons
  // drawn, and whether their panel is the one shown.
  void LoadSpecialLevels();
  void SetupSpecialButtons();
  void CheckSpecialLevels();
  bool specialLevelsShown() const;
  // The event chosen on the events panel; -1 when none.
  int selectedSpecialLevel() const { return selectedSpecial_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelTapped(int index);
  void Highlight(const std::vector<engine::Button*>& buttons, int index);
  void DrawGrid(const std::vector<engine::Button*>& buttons, int counter);
  void ScrollIntoView(engine::Button* button);
  // Moves the scroll view around `item` along one axis just far enough that
  // the item shows with `margin` (a share of its size) clear of the edge.
  enum class Axis { Horizontal, Vertical };
  static void ScrollItemIntoView(engine::Transform* item, Axis axis, float margin);
  void LoadScene(const std::string& sceneName);
  void ShowNotEnough(const std::string& text);
  static void SetHighlight(engine::Button* b, bool on);
  void ShowSpecialLevels();
  void OnSpecialTapped(int index);
  void SelectSpecial(int index);
  void PlaySpecialLevel();
  void MoveSpecialSelection(int step);
  void ShowUnlockOffer(bool offer);
  void HighlightCard(int index);
  void ScrollCardIntoView(int index);

  bool leaving_ = false;
  int selectedInGrid_ = 0;
  int selectedSpecial_ = -1;
  int selectedCard_ = 0;
};
