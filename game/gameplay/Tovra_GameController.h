#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/gameplay/GameplayProps.h"
#include "game/state/GameEnums.h"

class BikeCamera;
class Bicycle_code;

// Why a ride failed, as the failure panel tells the player.
enum class FailReason { Crashed = 0, TimeUp = 1, Fell = 2 };
const char* FailReasonText(FailReason reason);

// The field of that name hides the record's type inside the controller.
using GtStuntLevelList = std::vector<gt_StuntLevel_Props>;

// The gameplay scene's controller: sets the chosen level and bicycle up,
// runs the mode's clock, and ends the ride with its reward, unlocks and
// result panel. Triggers, offers and panel buttons call it through `instance`.
class Tovra_GameController : public engine::Behaviour {
 public:
  static inline engine::Ref<Tovra_GameController> instance;

  GamePlay_Sounds soundProps;
  Gameplay_UI gameplay_UI;
  std::vector<Gameplay_PlayerProps> playerProps;
  std::vector<Gameplay_Level_Props> gameplay_Level_Props;
  GtStuntLevelList gt_StuntLevel_Props;
  std::vector<Gameplay_Level_Props> racingModeLevels;
  engine::Ref<BikeCamera> bikeCamera;
  engine::Ref<engine::GameObject> Controlls;
  engine::Ref<engine::GameObject> normallevelsParent;
  engine::Ref<engine::GameObject> gt_StuntLevelsParent;
  engine::Ref<engine::GameObject> racingModeLevelParent;
  bool isDebug = false;
  int playLevel = 1;
  int currentPlayer = 1;
  int currentTexture = 1;
  GameMode CurrentDebugMode = GameMode::CAREER;
  Scenes PreviousScene = Scenes::MyMainMenu;
  Scenes NextScene = Scenes::MyGamePlay;
  // Where a special event's end panel leads: back to its grid.
  Scenes SpecialLevelsScene = Scenes::MyLevelSelection;
  // Levels of the ride's list (zero-based) whose data was bad: they hold
  // their place with no object, are never ridden, and Next passes them by.
  std::vector<int> unavailableLevels;
  float GameWinDelay = 2;
  float GameLooseDelay = 2;
  int totalMinutes = 0;
  int totalSeconds = 0;
  std::string levelTime, _Minutes, _Seconds;
  std::string _Zero = "0";
  std::string _Colon = " : ";
  bool timerPaused = false;
  int currentLevel = 0;
  int winReward = 0;
  int currentModeTotaLevels = 0;
  float LevelTime = 0;
  bool isCompleteCalled = false;
  bool isfailedCalled = false;
  bool isClicked = false;
  int CoinsCount = 0;

  // Set-up (Awake) and its parts.
  void GamePlaySettings();
  void SetInitialProps();
  void SetMaterials();
  void SetTextures(engine::GameObject* refObject,
                   const std::vector<engine::Ref<engine::Texture2D>>& refTextures);
  engine::Routine ShowStartInstruction();
  void StartPlaying();
  void RewardedInterstitialDelay();

  // Clocks.
  engine::Routine TimeManager();
  void SetTime();
  engine::Routine PlayTimeManager();
  void SetPlayTime();
  void GameTimer();

  // The end of a ride.
  void LevelComplete();
  void CalculateRewardAmount();
  // A failure with no reason given follows a crash (the revive offers).
  void LevelFailed();
  void LevelFailed(FailReason reason);
  void DoubleYourCoins();
  void RevivePlayer();

  // Panel buttons.
  void NextLevel();
  void RetryLevel();
  void MainMenu();
  void PauseGame(bool showAd);
  void ResumeGame();
  void hideAdaptive();
  void openAd(const std::string& link);
  void ShowAds(int id);

  // Called by the track's triggers.
  void Coin(int PickCoins);
  void LandSlidingIndicator();
  void ImageDelay();

  // The bicycle of the ride (the player object of `currentPlayer`), if any.
  engine::GameObject* rideBicycle() const;
  Bicycle_code* rideBike() const;
  // Reset pose the ride returns to on a restart or revive.
  bool respawnPose(engine::Vector3& position, engine::Vector3& euler) const;

  // The time bonus of a ride, in single precision exactly as the game has
  // always paid it: the share of the clock left (less one second) of
  // `timeReward`. Negative once the clock has run out.
  static int TimeBonus(int minutes, int seconds, int timeInSeconds, int timeReward);
  // mm : ss of a best time, minutes padded only below ten minutes.
  static std::string BestTimeText(int seconds);
  // Two digits, "0" in front below 10, and 60 written "00".
  static std::string ClockPart(int value);
  // The ride's level record in the normal list (the one the clocks and
  // bonuses always read), or nullptr when the index is out of range.
  Gameplay_Level_Props* normalLevel();
  const Gameplay_Level_Props* normalLevel() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // "mm : ss" of the minute/second clock, on its text.
  void ShowMinuteClock();
  engine::Routine CompletionSequence();
  engine::Routine FailureSequence();
  engine::Routine ResumeBanners();
  void LogEvent(const std::string& name, const std::string& value) const;
  void ShowModeUnlock(const char* message, int modePosition);
  void RaiseCounter(int& counter);
  void WinSpecialLevel();
  void MuteBicycle();
  void ShowBestTimes(bool show);
  void LeaveTo(const std::string& sceneName);
  bool LevelUnavailable(int index) const;
  void Show(const engine::Ref<engine::GameObject>& g, bool on) const;
  void SetText(const engine::Ref<engine::Text>& t, const std::string& value) const;

  // What the crash detector says of the last crash: lying on the ground
  // after a fall, or a crash into something.
  FailReason CrashReason() const;

  bool leaving_ = false;
};
