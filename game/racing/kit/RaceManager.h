#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/racing/kit/RaceAITuning.h"
#include "game/racing/kit/RacingLine.h"
#include "game/state/GameEnums.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class RaceReplay;
class RaceRules;
class RaceScreen;
class RacerStatistics;

enum class RaceState { StartingGrid, Racing, Paused, Complete, KnockedOut, Replay };
const char* RaceStateName(RaceState state);

// What a rank wins; entry i - 1 of the manager's list belongs to rank i.
struct RaceReward {
  int currency = 0;
  std::string vehicleUnlock;
  std::string trackUnlock;
};

// Runs one race: puts the racers on the grid, counts down, follows every
// racer along the racing line (laps, checkpoints, lap times, race-type
// scores), ranks them, knocks out by the race type's rule and ends the race
// for each. The game's own rules hang on the hooks below.
class RaceManager : public engine::Behaviour {
 public:
  static inline RaceManager* instance = nullptr;

  RaceManager();
  ~RaceManager() override;

  // The race, set in the scene and by the race preferences.
  engine::Ref<engine::GameObject> playerBicycle;
  std::string playerName = "Player";
  int totalLaps = 1;
  int totalRacers = 2;  // the player included
  AIDifficulty aiDifficulty = AIDifficulty::Easy;
  RaceAITuning customTuning;  // used when the difficulty is Custom
  RaceType raceType = RaceType::Circuit;
  std::vector<RaceReward> rewards;
  int nitroBonus = 0;
  int levelBonus = 0;
  int lastRewardTotal = 0;

  // The track.
  RacingLine line;
  std::vector<float> checkpoints;  // distances along the line; the first is the lap line, 0
  float roadWidth = 8;
  // A lap at an easy pace: the base of the clocks of the timed race types.
  float referenceLapTime = 60;

  float gridSeconds = 1;  // the starting grid on show before the count
  int countdownFrom = 3;
  bool showRaceInfo = true;
  bool continueAfterFinish = true;  // finished racers ride on under the AI driver
  // Seconds the finish stays open once the winner is home (in a race
  // without a racer's clock); whoever is still out there then does not
  // finish. 0: half a lap at the easy pace, at least kMinFinishWindow.
  float finishWindow = 0;
  static constexpr float kMinFinishWindow = 20;
  // Racers ride on their own layer, and a racer out of the race moves to
  // another that touches neither them nor itself, only the track.
  int racerLayer = 10;
  int outLayer = 11;
  std::vector<std::string> opponentNames;

  // Builds opponent `slot` (1-based) standing on the ground at a grid pose; its root
  // carries a RacerStatistics or gets one.
  std::function<engine::GameObject*(int slot, const engine::Vector3&, const engine::Quaternion&)>
      spawnOpponent;

  // The game's hooks; any may be empty.
  std::function<void(RaceManager&)> onLoadPreferences;
  std::function<void(RacerStatistics&)> onNameOpponent;
  std::function<void(RacerStatistics&)> onRacerFinished;
  std::function<void(RacerStatistics&, float lapTime)> onLapCompleted;
  std::function<void(RacerStatistics&)> onKnockedOut;
  std::function<void(int rank)> onRaceEnding;    // the player's race ends
  std::function<void(int rank)> onRaceComplete;  // the end-of-race routine's last step
  std::function<void(bool paused)> onPauseChanged;
  std::function<void(int step)> onCountdownStep;  // countdownFrom .. 1, then 0 at the start
  engine::Ref<RaceScreen> raceScreen;
  engine::Ref<RaceReplay> replay;
  engine::Ref<engine::AudioSource> countdownSound;  // each step of the count
  engine::Ref<engine::AudioSource> goSound;
  bool replayAfterFinish = false;  // plays the race back once it is complete

  RaceState state() const { return state_; }
  void SetState(RaceState s) { state_ = s; }
  float raceTime() const { return raceTime_; }
  int countdownValue() const { return countdown_; }
  bool raceCompleted() const { return raceCompleted_; }
  bool started() const { return started_; }
  const std::vector<engine::Ref<RacerStatistics>>& racers() const { return racers_; }
  RacerStatistics* player() const;
  int ActiveRacers() const;
  float raceDistance() const { return line.length() * static_cast<float>(totalLaps); }
  float FinishWindow() const;
  // Seconds until the finish closes; < 0 before the winner is home and once closed.
  float closesIn() const;
  RaceAITuning Tuning() const;
  // The rules of the race type, chosen when the race starts (before that,
  // those of the type as it is set).
  const RaceRules& rules() const;

  // Ends the race for the player with the player's rank (1 = winner).
  void EndRace(int playerRank);
  // The pause input and the pause button; ignored on the grid and once complete.
  void TogglePause();
  bool paused() const { return state_ == RaceState::Paused; }
  void ShowRaceInfo(const std::string& text, float seconds);
  // Hands a racer to the AI driver (or, with `ride` false, only stops its input).
  void HandToAI(RacerStatistics& racer, bool ride);
  // Takes a racer out of the race (the race type's rule or its clock).
  void KnockOut(RacerStatistics& racer);
  // Puts a racer back on the line at its last checkpoint, or `ahead` metres
  // past it.
  void Respawn(RacerStatistics& racer, float ahead = 0);
  engine::Vector3 GridPosition(int slot) const;
  engine::Quaternion GridRotation(int slot) const;
  // The distance along the line of a racer's last checkpoint, on its current lap.
  float CheckpointDistance(const RacerStatistics& racer) const;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // A window left mid-race pauses it, as the pause key would.
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  RaceRules& rulesToRun();
  void SetUpRacers();
  void Place(engine::GameObject* bike, int slot);
  void Hold(bool hold);
  void Track(RacerStatistics& r, float dt);
  void Checkpoints(RacerStatistics& r);
  void CompleteLap(RacerStatistics& r);
  void Finish(RacerStatistics& r);
  void CloseFinish();
  void Rank();
  engine::Routine Countdown();
  engine::Routine EndOfRace(int rank);

  std::vector<engine::Ref<RacerStatistics>> racers_;
  RaceState state_ = RaceState::StartingGrid;
  RaceState beforePause_ = RaceState::Racing;
  float raceTime_ = 0;
  int countdown_ = 0;
  bool started_ = false;
  bool raceCompleted_ = false;
  bool unfocused_ = false;
  bool raceEnded_ = false;
  int finishCount_ = 0;
  int knockOutCount_ = 0;
  mutable std::unique_ptr<RaceRules> rules_;
  float closesAt_ = -1;
  bool closingNoticeShown_ = false;
  float rideHeight_ = 0;
};
