/*
 * Unlocks write straight into the SaveData singleton and then save, and the queries read that same
 * record back, so no separate unlock state is kept here. The remaining helpers work on scene
 * objects: one runs a timed message on a text widget, the other searches a hierarchy by name.
 */
#include "game/boot/Helper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

void Helper::RemoveAds() {
  // Set before the save below, so that the saved progress carries it.
  SaveData::Instance().RemoveAds = true;
  Tovra_AdsManager::RemoveAdvertisements();
  Tovra_SaveLoad::SaveProgress();
}

void Helper::UnlockAllPlayers() {
  for (PlayerProps& p : SaveData::Instance().Players)
    p.isLocked = false;
  Tovra_SaveLoad::SaveProgress();
}

void Helper::UnlockAllLevels() {
  SaveData& s = SaveData::Instance();
  // Modes counted by a number are opened by raising it to the mode's total; racing tracks and
  // special events carry a lock flag each instead. Racing records may not exist yet, in which case
  // they are skipped.
  s.CareerLevelsUnlocked = GameManager::totalLevelsCount;
  s.TimeLevelsUnlocked = GameManager::totalLevelsCount;
  s.GTLevelsUnlocked = GameManager::gt_StuntTotalLevelsCount;
  s.extremeUnlocked = GameManager::extremeTotalLevelsCount;
  s.OffroadLevelsUnlocked = GameManager::offroadTotalLevelsCount;
  if (s.RacingLevelsData)
    for (RacingLevelProps& track : *s.RacingLevelsData)
      track.islooked = false;
  for (SpecialLevelSaveableAttributes& event : s.specialLevelsData)
    event.isLocked = false;
  Tovra_SaveLoad::SaveProgress();
}

// Each step saves on its own, so this saves three times.
void Helper::UnlockEverything() {
  RemoveAds();
  UnlockAllPlayers();
  UnlockAllLevels();
}

bool Helper::isRacingLevelsUnlocked() {
  const auto& tracks = SaveData::Instance().RacingLevelsData;
  if (!tracks) return false;
  for (const RacingLevelProps& track : *tracks)
    if (track.islooked) return false;
  return true;
}

bool Helper::IsAllLevelsUnlocked() {
  const SaveData& s = SaveData::Instance();
  // The counters must equal their totals exactly. Time, off-road and special event progress play
  // no part in the answer.
  return s.CareerLevelsUnlocked == GameManager::totalLevelsCount ||
         s.GTLevelsUnlocked == GameManager::gt_StuntTotalLevelsCount ||
         s.extremeUnlocked == GameManager::extremeTotalLevelsCount || isRacingLevelsUnlocked();
}

bool Helper::IsAllPlayersUnlocked() {
  // One locked entry settles it; an empty list counts as unlocked.
  for (const PlayerProps& p : SaveData::Instance().Players)
    if (p.isLocked) return false;
  return true;
}

bool Helper::IsEverythingUnlocked() {
  return IsAllPlayersUnlocked() && IsAllLevelsUnlocked();
}

void Helper::ShowMessage(engine::Text* messageUi, const std::string& msg, engine::Color textClr,
                         float stayDuration) {
  if (!messageUi) return;
  messageUi->text = msg;
  messageUi->gameObject()->SetActive(true);
  // Starts fully transparent while keeping the caller's red, green and blue, so the fade below has
  // somewhere to rise from. A stay of 2 seconds makes the whole message last 2.6.
  textClr.a = 0;
  messageUi->color = textClr;

  // The callback runs long after this call returns, so it holds a Ref it can test instead of the
  // raw pointer.
  engine::Ref<engine::Text> widget(messageUi);
  auto sequence = engine::Sequence::Create();
  sequence->Append(engine::DOFade(messageUi, 1, 0.3f));
  sequence->AppendInterval(stayDuration);
  sequence->Append(engine::DOFade(messageUi, 0, 0.3f));
  sequence->AppendCallback([widget] {
    if (widget) widget->gameObject()->SetActive(false);
  });
  // A screen torn down mid-message takes its sequence with it.
  sequence->SetTarget(messageUi);
}

engine::GameObject* Helper::FindChild(engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  // The parent is tested before its children, and each child's whole subtree before the next
  // sibling. A match deep under the first child therefore wins over a direct second child of the
  // same name.
  if (parent->name == name) return parent;
  for (engine::Transform* child : parent->transform()->children())
    if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
  return nullptr;
}

engine::GameObject* Helper::FindChildByName(engine::GameObject* parent, std::string_view name) {
  return FindChild(parent, name);
}
