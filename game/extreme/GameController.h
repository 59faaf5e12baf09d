#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/extreme/ExtremeLevelsData.h"
#include "game/extreme/ExtremeUi.h"
#include "game/extreme/PlayerCamera.h"
#include "game/extreme/Player_mine.h"
#include "game/extreme/RacersSpawner.h"

class GameManager;

// The extreme scene's controller: sets up the chosen level and cycle, waits
// for the control-type choice, starts the enemies, and ends the ride with
// the reward, the level unlock and the result panels.
class GameController : public engine::Behaviour {
 public:
  static inline GameController* Instance = nullptr;
  static constexpr int kKillReward = 10;
  // The unlock counter value that announces the next mode.
  static constexpr int kModeUnlockAt = 4;
  static constexpr const char* kModeUnlockMessage = "congratulations! time trial mode is unlocked.";

  engine::Ref<engine::GameObject> mainPlayer;
  engine::Ref<Player_mine> CommonPlayerMineScript;
  ExtremeUi Ui;
  ExtremeSfx Sfx;
  std::vector<ExtremeLevelsData> levels;
  std::vector<engine::Ref<engine::GameObject>> playersCycles;
  engine::Ref<RacersSpawner> SpwaningRef;
  engine::Ref<PlayerCamera> playerCamRef;
  bool isdebug = false;
  int debugLevel = 0;
  int debugPlayer = 0;
  bool isStartgame = false;
  int enemyCyclesCount = 0;
  int currentLevel = 0;
  int currentPlayer = 0;
  GameManager* managerInstance = nullptr;
  int totalReward = 0;
  int killedEnemies = 0;
  int killedReward = 0;

  // 0 touch, 1 arrows, 2 tilt, 3 keyboard; the ride starts.
  void onControlsSelection(int index);
  void endLevel();
  void Failed();
  void playenemyDie();
  void playJumpClip();
  void doubleReward();
  void nextClick();
  void home();
  void restart();
  void pauseGame();
  void resumeGame();

  // Where the ride is, for the dump and the tests.
  bool readyForControls() const { return ready_ && !controlsChosen_; }
  bool controlsChosen() const { return controlsChosen_; }
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine SetUpRide();
  engine::Routine WinSequence();
  engine::Routine RewardRoutine();
  engine::Routine FailSequence();
  engine::Routine LoadSceneRoutine(std::string sceneName);
  engine::Routine ResumeBanner();
  void SetUpLevel();
  void updatelvl();
  void StopRide();
  void LoadScene(const std::string& sceneName);

  bool ready_ = false;
  bool controlsChosen_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool leaving_ = false;
};
