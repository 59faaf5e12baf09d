#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/state/GameEnums.h"

// One environment button. The button has children "Lock" and "Description"
// and may carry a highlight (an MRS_Manager) that marks the chosen one.
struct GameplayEnvironment {
  EnvironmentEnum environmentType = EnvironmentEnum::MOUNTAINS;
  engine::Ref<engine::Button> environmentSelectBtn;
  bool locked = false;
  // The career threshold, also used in GT-stunt mode and shown in the caption.
  int unlockAfterCareerLevels = 0;
  int unlockAfterGtStuntLevels = 0;
  int unlockAfterRacingLevels = 0;
  int unlockAfterTimeTrialLevels = 0;
};

// The environment buttons: the look a level is ridden in. Locks follow the
// progress of the current mode; the choice goes to GameManager.
class EnvironmentSelection : public engine::Behaviour {
 public:
  static inline engine::Ref<EnvironmentSelection> instance;
  static constexpr const char* kCaption = "Unlocks after Level {0}";

  std::vector<GameplayEnvironment> environments;

  void LocalSaveEnvironmentsData();
  void LocalLoadEnvironmentsData();
  void CheckLevelBasedUnlockings();
  static int checkingRacingLevelUnlocking();
  void SelectEnvironment(EnvironmentEnum env);
  // Draws every button as usable or locked with its caption.
  void UpdateUi();
  // The rules of the current mode again, the buttons, and a choice that is
  // open in it: after start-up and whenever the mode changes.
  void Refresh();
  bool IsLocked(EnvironmentEnum env) const;
  // The caption of a locked environment.
  static std::string Caption(int level);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
