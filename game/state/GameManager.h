#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "game/state/GameEnums.h"

// What the player chose for the ride about to start, the ride's counters and
// a few switches. Lives for the whole run and is never saved: every start
// begins from these defaults.
class GameManager {
 public:
  static GameManager& Instance();
  // Back to the defaults, as at a fresh start. Tests only: the game never
  // resets its session state.
  static void ResetForTests();

  bool Initialized = false;
  GameMode currentGameMode = GameMode::CAREER;
  EnvironmentEnum currentSelectedEnvironment = EnvironmentEnum::MOUNTAINS;
  // Career and time trial share one level list; GT stunt and off-road share a size.
  static inline int totalLevelsCount = 70;
  static inline int gt_StuntTotalLevelsCount = 30;
  static inline int extremeTotalLevelsCount = 20;
  static inline int offroadTotalLevelsCount = 30;
  bool isVideoAvailable = false;
  bool isWaterEnter = false;
  // Keeps the record in "SavedGame.json" instead of the store, for
  // inspecting saves by hand.
  bool isSaveDataTesting = false;
  int flipCount = 0;
  std::string GameStatus;
  int objectivesAchieved = 0;
  int SessionStatus = 0;
  bool SessionAd = false;
  int selectedPlayer = 0;
  int selectedLevel = 0;
  int totalKills = 0;
  int selectedTexture = 0;
  bool stopPlaying = false;
  bool showStats = false;
  int interstitialShowCount = 0;
  int videoShowCount = 0;
  bool randomizeVehicleInFreeMode = false;
  std::vector<std::string> sessionObjs;
  bool isShowMenuInAppPanel = false;
  bool isForcedUnlockedLevels = false;
  bool isForcedUnlockedPlayers = false;
  RaceType raceType = RaceType::Circuit;
  AIDifficulty aiDifficulty = AIDifficulty::Easy;
  engine::Ref<engine::Sprite> playerSprite;
  engine::Ref<engine::Sprite> opponentSprite;
  std::string opponetname;
  int lapCount = 1;
  int totalRacers = 2;
  int levelreward = 300;
  int levelPrice = 200;
  int PlayerRank = 1;
  int currenLap = 0;
  bool israceFinished = false;
  // The ride about to start (or running) is a special event of the level
  // grid: selectedLevel counts the events, and the ride leaves the career
  // and time-trial progress alone.
  bool isSpecialLevel = false;
  // The grid an event was started from (career or time trial), which the
  // level grid opens on again when the event's ride is over.
  GameMode specialLevelGridMode = GameMode::CAREER;

 private:
  GameManager() = default;
};
