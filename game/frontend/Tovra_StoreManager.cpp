#include "game/frontend/Tovra_StoreManager.h"

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/boot/Helper.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

bool Empty(const std::optional<std::vector<RacingLevelProps>>& list) {
  return !list || list->empty();
}

}  // namespace

void Tovra_StoreManager::Awake() {
  instance = this;
}

void Tovra_StoreManager::LateUpdate() {
  Rearm();
  // Back closes the store. The menu, which knows nothing of it, took the
  // same press for a question to quit: that question goes too.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  CloseStore();
  if (Tovra_MainMenu* menu = Tovra_MainMenu::instance.get()) {
    menu->HideExitDialogue();
    menu->updateCoinText();
  }
}

void Tovra_StoreManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Tovra_StoreManager::Start() {
  GameManager& gm = GameManager::Instance();
  if (!gm.Initialized) {
    // The first screen of the run: the record must be read before the
    // offers are written into it.
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  for (const unlockingButtons& offer : allUnlockingButtons) {
    configuredCounts_.push_back(offer.watchedVideoCount);
    captions_.push_back(offer.descriptionText ? offer.descriptionText->text : std::string());
  }
  Refresh();
  started_ = true;
}

void Tovra_StoreManager::OnEnable() {
  // A video closed before its end pays nothing and says nothing, so the
  // request it left open is given up each time the store is opened again.
  isShowVideoNow = true;
  // The record may have been reset since the store last showed.
  if (started_) Refresh();
}

void Tovra_StoreManager::Refresh() {
  if (SaveData::Instance().storeData) {
    LoadSavedStoreData();
  } else {
    for (size_t i = 0; i < allUnlockingButtons.size() && i < configuredCounts_.size(); ++i)
      allUnlockingButtons[i].watchedVideoCount = configuredCounts_[i];
    localSaveStoreData();
  }
  setUpUi();
  UpdateCoins();
}

void Tovra_StoreManager::localSaveStoreData() {
  std::vector<storeSavebleAttributes> list;
  for (const unlockingButtons& offer : allUnlockingButtons)
    list.push_back({offer.watchedVideoCount});
  SaveData::Instance().storeData = std::move(list);
  Tovra_SaveLoad::SaveProgress();
}

void Tovra_StoreManager::LoadSavedStoreData() {
  const auto& saved = SaveData::Instance().storeData;
  if (!saved) return;
  for (size_t i = 0; i < saved->size() && i < allUnlockingButtons.size(); ++i)
    // A count below zero can only come from an edited record.
    allUnlockingButtons[i].watchedVideoCount = std::max(0, (*saved)[i].watchedVideoCount);
}

void Tovra_StoreManager::Disable(size_t index) {
  if (index < allUnlockingButtons.size() && allUnlockingButtons[index].btn)
    allUnlockingButtons[index].btn->SetInteractable(false);
}

void Tovra_StoreManager::setUpUi() {
  GameManager& gm = GameManager::Instance();
  const SaveData& save = SaveData::Instance();
  for (size_t i = 0; i < allUnlockingButtons.size(); ++i) {
    unlockingButtons& offer = allUnlockingButtons[i];
    if (offer.watchedVideoCountText)
      offer.watchedVideoCountText->text = std::to_string(offer.watchedVideoCount);
    if (offer.totalVideoCountText)
      offer.totalVideoCountText->text = "/" + std::to_string(offer.totalVideoCount);
    if (offer.watchedVideoCount < offer.totalVideoCount) {
      // Still counting (again, after a reset of the progress).
      if (offer.descriptionText && i < captions_.size()) offer.descriptionText->text = captions_[i];
      if (offer.btn) offer.btn->SetInteractable(true);
      continue;
    }
    if (offer.descriptionText) offer.descriptionText->text = kUnlockedText;
    Disable(i);
    switch (offer.btnType) {
      case UnlockingType::UnlockAllGame:
        Helper::UnlockEverything();
        if (Empty(save.RacingLevelsData) || save.Players.empty()) {
          gm.isForcedUnlockedPlayers = true;
          gm.isForcedUnlockedLevels = true;
        }
        Disable(0);
        Disable(1);
        break;
      case UnlockingType::UnlockAllPlayers:
        Helper::UnlockAllPlayers();
        if (save.Players.empty()) gm.isForcedUnlockedPlayers = true;
        break;
      case UnlockingType::UnlockAllLevels:
        Helper::UnlockAllLevels();
        if (Empty(save.RacingLevelsData)) gm.isForcedUnlockedLevels = true;
        break;
    }
  }
}

void Tovra_StoreManager::UpdateCoins() {
  if (Coins) Coins->text = std::to_string(SaveData::Instance().Coins);
}

void Tovra_StoreManager::onButonClick(int index) {
  if (index < 0 || index >= static_cast<int>(allUnlockingButtons.size())) return;
  if (!Tovra_AdsManager::IsVideoAvailable() || !isShowVideoNow) {
    engine::Log::Debug("video nit avable");
    return;
  }
  // A finished offer takes no more videos, even if its button was left on.
  const unlockingButtons& offer = allUnlockingButtons[static_cast<size_t>(index)];
  if (offer.watchedVideoCount >= offer.totalVideoCount) return;
  currentButton = index;
  isShowVideoNow = false;
  videoSeen_ = false;
  requestedAt_ = engine::Time::unscaledTime;
  engine::Ref<Tovra_StoreManager> self = this;
  Tovra_AdsManager::ShowRewardedVideo([self] {
    if (self) self->watchVideoSuccessfull();
  });
}

void Tovra_StoreManager::watchVideoSuccessfull() {
  if (currentButton >= 0 && currentButton < static_cast<int>(allUnlockingButtons.size())) {
    unlockingButtons& offer = allUnlockingButtons[static_cast<size_t>(currentButton)];
    ++offer.watchedVideoCount;
    engine::Log::Info("Store: video " + std::to_string(offer.watchedVideoCount) + " of " +
                      std::to_string(offer.totalVideoCount) + " watched for offer " +
                      std::to_string(currentButton));
  }
  // The count is saved first, then the unlock applied (it saves again).
  localSaveStoreData();
  setUpUi();
  isShowVideoNow = true;
}

void Tovra_StoreManager::Rearm() {
  // A video skipped, closed early or never shown pays nothing and says so
  // nowhere: once it is off the screen the offers take taps again. A reward
  // still on its way after the close counts when it comes.
  if (isShowVideoNow) return;
  if (Tovra_AdsManager::IsFullScreenAdShowing()) {
    videoSeen_ = true;
    return;
  }
  if (videoSeen_ || engine::Time::unscaledTime - requestedAt_ > kVideoShowsWithin) {
    isShowVideoNow = true;
    videoSeen_ = false;
  }
}

bool Tovra_StoreManager::CoinsCheck(int amount) {
  return SaveData::Instance().Coins >= amount;
}

void Tovra_StoreManager::checkingForAlreadyUnlock() {
  if (Helper::IsAllLevelsUnlocked()) Disable(0);
  if (Helper::IsAllPlayersUnlocked() && !SaveData::Instance().Players.empty()) Disable(1);
  if (Helper::IsEverythingUnlocked()) Disable(2);
}

void Tovra_StoreManager::CloseStore() {
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  gameObject()->SetActive(false);
}
