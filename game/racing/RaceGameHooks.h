#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class biker_logic_mecanim;
class ControlHub;
class RaceCameraManager;
class RaceManager;
class RaceScreen;
class RacerStatistics;

// How the game runs a race on the kit: the race comes from the session
// state, a finish pays coins and unlocks the next track, the player's best
// lap is kept per track, the winner and the losers get their end
// sequences, and the pause, knock-outs and result buttons do what the rest
// of the game expects of them.
class RaceGameHooks : public engine::Behaviour {
 public:
  engine::Ref<RaceManager> manager;
  engine::Ref<RaceScreen> screen;
  engine::Ref<RaceCameraManager> cameras;
  // The ride's bicycle, its input record and rider.
  engine::Ref<engine::GameObject> playerBicycle;
  engine::Ref<ControlHub> playerControlHub;
  engine::Ref<biker_logic_mecanim> playerRider;
  engine::Ref<engine::GameObject> finishParticles;
  engine::Ref<engine::AudioSource> losingSound;
  std::vector<engine::Ref<engine::AudioSource>> soundEffects;
  std::vector<std::string> opponentNames;

  // Hangs the hooks on the race manager and the screen; call once the
  // references above are set, before the race starts.
  void Install();

  void LoadRacePreferences(RaceManager& race);
  void NameOpponent(RacerStatistics& racer);
  void RacerFinished(RacerStatistics& racer);
  void LapCompleted(RacerStatistics& racer, float lapTime);
  void KnockedOut(RacerStatistics& racer);
  void PayReward(int rank);
  void PauseChanged(bool paused);
  void RefreshPanels();

  // The results panel's rewarded-video success.
  void DoubleReward();
  // Result buttons.
  void Next();
  void Exit();
  void Restart();
  // The kit's menu choice of a mode by its number.
  static void SelectMode(int mode);
  // Loads the saved record when the race is the first scene of the run.
  // The track records themselves are the track cards' to create: a race
  // with no record for its track pays its reward but keeps no best lap
  // and unlocks nothing.
  static void LoadRecordIfFirst();

 private:
  engine::Routine WinningSequence();
  engine::Routine LosingSequence();
  engine::Routine BannerRefresh();
  void Brake(float vertical);
  void SoundEffects(bool on);
  void Load(const std::string& scene);
  void ResumeIfPaused();

  // The reward count waiting for the results panel to show: from, to.
  std::pair<int, int> pendingCount_;
  float baseCountingDelay_ = -1;
  bool restarting_ = false;
};
