#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/state/GameEnums.h"

// One way a locked mode opens: levels passed in some mode, or videos
// watched (`value` counts down as they are watched).
struct ModeUnlockMechanism {
  ModeUnlockType unlockType = ModeUnlockType::LevelPassed;
  LevelPassedType levelPassedType = LevelPassedType::CareerModeLevels;
  int value = 0;
};

// One mode button. The button has children "Lock" and "Description" and
// may carry a ShineEffect; the video button's child text shows how many
// videos are still to watch.
struct GameModeEntry {
  GameMode mode = GameMode::CAREER;
  engine::Ref<engine::Button> modeBtn;
  engine::Ref<engine::GameObject> rewardedVideoButton;
  bool isLocked = false;
  std::vector<ModeUnlockMechanism> unlockMechanisms;
};

// The game-mode buttons: restores each mode's lock from the saved list,
// opens modes whose rule is met, saves, and shows each button usable or
// locked with its video offer.
class ModeSelection : public engine::Behaviour {
 public:
  static inline engine::Ref<ModeSelection> instance;

  std::vector<GameModeEntry> _gameModes;

  void LocalSaveGameModesData();
  void LocalLoadGameModesData();
  void CheckGameModesLockStatus();
  static int checkingRacingLevelUnlocking();
  void UpdateUi();
  // One video watched to its end for the mode at that position. The
  // scene's video offer is the only caller, so a video counts once.
  void ConsumeRewardedVideoForMode(int modeIndex);

  // The counter a level rule reads: levels passed is this minus one.
  static int Counter(LevelPassedType type);
  // The first video rule's count, 0 without one.
  static int VideosToWatch(const GameModeEntry& entry);
  bool IsLocked(GameMode mode) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
