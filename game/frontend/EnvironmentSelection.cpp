/*
 * Works out which environments are locked, shows that on their buttons and hands the chosen one to
 * GameManager. Start loads the saved locks, or writes the first set if there are none, and then
 * calls Refresh. The order inside Refresh matters: drawing and selecting both read the locked
 * flags that CheckLevelBasedUnlockings has just updated. Saved entries are matched to
 * `environments` by position, not by their stored name, so reordering the list would move locks to
 * other environments.
 */
#include "game/frontend/EnvironmentSelection.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/ModeSelection.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

void EnvironmentSelection::Awake() {
  instance = this;
}

void EnvironmentSelection::OnDestroy() {
  // Another instance may have taken the slot in its own Awake before this one is destroyed, so
  // only the current holder clears it.
  if (instance.get() == this) instance.reset();
}

void EnvironmentSelection::Start() {
  const auto& saved = SaveData::Instance().environments;
  // A shorter saved list (environments added by an update) still restores
  // the positions it holds; the new ones start as configured.
  if (saved)
    LocalLoadEnvironmentsData();
  else
    LocalSaveEnvironmentsData();
  Refresh();
}

void EnvironmentSelection::Refresh() {
  CheckLevelBasedUnlockings();
  UpdateUi();
  // The look held from an earlier choice may be locked in this mode: the
  // ride takes the first open one instead.
  EnvironmentEnum env = GameManager::Instance().currentSelectedEnvironment;
  if (IsLocked(env))
    for (const GameplayEnvironment& e : environments)
      if (!e.locked) {
        env = e.environmentType;
        break;
      }
  // If everything is locked, env is still a locked one here; SelectEnvironment then returns early
  // and the earlier choice and marks stay as they were.
  SelectEnvironment(env);
}

bool EnvironmentSelection::IsLocked(EnvironmentEnum env) const {
  for (const GameplayEnvironment& e : environments)
    if (e.environmentType == env) return e.locked;
  // An environment without an entry in the list counts as open, so SelectEnvironment accepts it.
  return false;
}

void EnvironmentSelection::LocalSaveEnvironmentsData() {
  bool forced = GameManager::Instance().isForcedUnlockedLevels;
  std::vector<EnvironmentSaveableAttributes> list;
  for (GameplayEnvironment& e : environments) {
    if (forced) e.locked = false;
    list.push_back({std::string(EnumName(e.environmentType)), e.locked});
  }
  SaveData::Instance().environments = std::move(list);
  Tovra_SaveLoad::SaveProgress();
}

void EnvironmentSelection::LocalLoadEnvironmentsData() {
  const auto& saved = SaveData::Instance().environments;
  if (!saved) return;
  for (size_t i = 0; i < environments.size() && i < saved->size(); ++i)
    environments[i].locked = (*saved)[i].locked;
}

int EnvironmentSelection::checkingRacingLevelUnlocking() {
  return ModeSelection::checkingRacingLevelUnlocking();
}

void EnvironmentSelection::CheckLevelBasedUnlockings() {
  const SaveData& s = SaveData::Instance();
  GameMode mode = GameManager::Instance().currentGameMode;
  for (GameplayEnvironment& e : environments) {
    switch (mode) {
      case GameMode::GT_Stunt:
        // The threshold itself is enough: with 5 required, 4 unlocked levels keep the lock and 5
        // open it.
        e.locked = s.GTLevelsUnlocked < e.unlockAfterCareerLevels;
        break;
      case GameMode::TIME_TRIAL:
        e.locked = s.CareerLevelsUnlocked < e.unlockAfterTimeTrialLevels;
        break;
      case GameMode::Racing:
        // Racing starts from the flag as it stands, whether loaded or left by another mode, and
        // can only clear it. The other modes recompute the flag in both directions.
        if (e.locked && checkingRacingLevelUnlocking() >= e.unlockAfterRacingLevels)
          e.locked = false;
        break;
      default:
        e.locked = s.CareerLevelsUnlocked < e.unlockAfterCareerLevels;
        break;
    }
  }
}

std::string EnvironmentSelection::Caption(int level) {
  std::string text = kCaption;
  // Replaces the three characters of the placeholder, so 5 gives "Unlocks after Level 5". kCaption
  // must keep its {0}: without it find returns npos and replace throws.
  text.replace(text.find("{0}"), 3, std::to_string(level));
  return text;
}

void EnvironmentSelection::UpdateUi() {
  for (GameplayEnvironment& e : environments) {
    engine::Button* button = e.environmentSelectBtn.get();
    if (!button) continue;
    engine::GameObject* g = button->gameObject();
    engine::GameObject* lock = Helper::FindChildByName(g, "Lock");
    engine::GameObject* description = Helper::FindChildByName(g, "Description");
    engine::Text* caption = description ? description->GetComponent<engine::Text>() : nullptr;
    if (lock) lock->SetActive(e.locked);
    button->SetInteractable(!e.locked);
    // The text is emptied for an open environment, so a caption from a mode in which it was locked
    // does not linger.
    if (caption) caption->text = e.locked ? Caption(e.unlockAfterCareerLevels) : std::string();
  }
}

void EnvironmentSelection::SelectEnvironment(EnvironmentEnum env) {
  if (IsLocked(env)) return;
  GameManager::Instance().currentSelectedEnvironment = env;
  // Goes through all entries rather than just the chosen one, so the previous choice loses its
  // highlight and mark in the same pass.
  for (const GameplayEnvironment& e : environments) {
    if (!e.environmentSelectBtn) continue;
    bool chosen = e.environmentType == env;
    if (auto* highlight = e.environmentSelectBtn->GetComponent<MRS_Manager>())
      highlight->SetEnabled(chosen);
    // A still mark as well, for the moments the highlight is between beats.
    if (engine::GameObject* mark =
            Helper::FindChildByName(e.environmentSelectBtn->gameObject(), "Selected"))
      mark->SetActive(chosen);
  }
}
