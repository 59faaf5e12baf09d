/*
 * Decides which modes can be played, from a list held twice: the configured entries here and the
 * saved list, matched by position. Start seeds the saved list when there is none, or else copies
 * its locks and video counts over the entries. CheckGameModesLockStatus then opens what has been
 * earned, writes everything back and redraws the buttons. A watched video lowers a count and runs
 * the same check, so opening, saving and display stay in step. Reordering the entries would hand
 * saved locks to the wrong modes.
 */
#include "game/frontend/ModeSelection.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/ShineEffect.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

void ModeSelection::Awake() {
  instance = this;
}

void ModeSelection::OnDestroy() {
  // A later instance may already have taken the slot in its Awake, and its registration must
  // survive this one's end.
  if (instance.get() == this) instance.reset();
}

void ModeSelection::Start() {
  const auto& saved = SaveData::Instance().gameModes;
  // A shorter saved list means modes added by an update: the positions it
  // holds keep their state (and the videos already watched), the new ones
  // start as configured.
  if (!saved)
    LocalSaveGameModesData();
  else
    LocalLoadGameModesData();
  CheckGameModesLockStatus();
}

int ModeSelection::VideosToWatch(const GameModeEntry& entry) {
  for (const ModeUnlockMechanism& m : entry.unlockMechanisms)
    if (m.unlockType == ModeUnlockType::RewardedVideo) return m.value;
  return 0;
}

void ModeSelection::LocalSaveGameModesData() {
  bool forced = GameManager::Instance().isForcedUnlockedLevels;
  std::vector<ModeSelectionSaveableAttributes> list;
  for (GameModeEntry& e : _gameModes) {
    // The forced unlock changes the live entry as well as the saved one, so the redraw that
    // follows shows it open.
    if (forced) e.isLocked = false;
    list.push_back({std::string(EnumName(e.mode)), e.isLocked, VideosToWatch(e)});
  }
  SaveData::Instance().gameModes = std::move(list);
  Tovra_SaveLoad::SaveProgress();
}

void ModeSelection::LocalLoadGameModesData() {
  const auto& saved = SaveData::Instance().gameModes;
  if (!saved) return;
  // Saved positions beyond the configured list are ignored, and they vanish at the next save,
  // which rebuilds the list from the entries. The saved mode name isn't consulted here.
  for (size_t i = 0; i < saved->size() && i < _gameModes.size(); ++i) {
    GameModeEntry& e = _gameModes[i];
    e.isLocked = (*saved)[i].isLocked;
    for (ModeUnlockMechanism& m : e.unlockMechanisms)
      if (m.unlockType == ModeUnlockType::RewardedVideo)
        m.value = (*saved)[i].rewardedVideosToWatch;
  }
}

int ModeSelection::checkingRacingLevelUnlocking() {
  const auto& tracks = SaveData::Instance().RacingLevelsData;
  if (!tracks) return 0;
  int open = 0;
  for (const RacingLevelProps& t : *tracks)
    if (!t.islooked) ++open;
  return open;
}

int ModeSelection::Counter(LevelPassedType type) {
  const SaveData& s = SaveData::Instance();
  switch (type) {
    case LevelPassedType::CareerModeLevels:
      return s.CareerLevelsUnlocked;
    case LevelPassedType::GtStuntLevels:
      return s.GTLevelsUnlocked;
    case LevelPassedType::RacingLevels:
      return checkingRacingLevelUnlocking();
    case LevelPassedType::TimeTrailLevels:
      return s.TimeLevelsUnlocked;
    case LevelPassedType::ExtremeRacing:
      return s.extremeUnlocked;
    // These two have no counter. The 0 they get becomes -1 in the level rule, so a rule asking for
    // 0 or more is never met.
    case LevelPassedType::FreeModeLevels:
    case LevelPassedType::MultiplayerModeLevels:
      break;
  }
  return 0;
}

void ModeSelection::CheckGameModesLockStatus() {
  for (GameModeEntry& e : _gameModes)
    for (const ModeUnlockMechanism& m : e.unlockMechanisms) {
      // One met rule is enough, and a mode is only ever opened here, never locked again. A level
      // rule with value 5 needs a counter of 6, since 6 - 1 >= 5, while a counter of 5 gives 4 and
      // leaves it locked.
      bool met = m.unlockType == ModeUnlockType::RewardedVideo
                     ? m.value <= 0
                     : Counter(m.levelPassedType) - 1 >= m.value;
      if (met) e.isLocked = false;
    }
  LocalSaveGameModesData();
  UpdateUi();
}

void ModeSelection::UpdateUi() {
  for (GameModeEntry& e : _gameModes) {
    engine::Button* button = e.modeBtn.get();
    engine::GameObject* g = button ? button->gameObject() : nullptr;
    engine::GameObject* lock = Helper::FindChildByName(g, "Lock");
    engine::GameObject* description = Helper::FindChildByName(g, "Description");
    engine::GameObject* video = e.rewardedVideoButton.get();
    auto* shine = g ? g->GetComponent<ShineEffect>() : nullptr;
    if (e.isLocked) {
      if (button) button->SetInteractable(false);
      if (lock) lock->SetActive(true);
      if (video) {
        video->SetActive(true);
        if (auto* t = video->GetComponentInChildren<engine::Text>(true))
          t->text =
              "WATCH <color=red>" + std::to_string(VideosToWatch(e)) + "</color> VIDEOS\nTO UNLOCK";
      }
      if (shine) shine->SetEnabled(false);
    } else {
      if (button) button->SetInteractable(true);
      if (lock) lock->SetActive(false);
      if (description)
        if (auto* t = description->GetComponent<engine::Text>()) t->text.clear();
      if (video) video->SetActive(false);
    }
  }
}

void ModeSelection::ConsumeRewardedVideoForMode(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= static_cast<int>(_gameModes.size())) return;
  GameModeEntry& e = _gameModes[static_cast<size_t>(modeIndex)];
  // An open mode keeps its count, so a late or repeated call changes and saves nothing.
  if (!e.isLocked) return;
  for (ModeUnlockMechanism& m : e.unlockMechanisms)
    if (m.unlockType == ModeUnlockType::RewardedVideo) --m.value;
  // A count going from 3 to 2 only refreshes the label. Going from 1 to 0 meets the rule and opens
  // the mode in this same call.
  CheckGameModesLockStatus();
}

bool ModeSelection::IsLocked(GameMode mode) const {
  for (const GameModeEntry& e : _gameModes)
    if (e.mode == mode) return e.isLocked;
  return false;
}
