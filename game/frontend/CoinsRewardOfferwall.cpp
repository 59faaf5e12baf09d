/*
 * Polls about once a second for a rewarded video, switches the offer button to match and pays
 * coins when a video completes. Start and OnEnable both launch the poll: polling_ says whether it
 * should go on, and started_ keeps OnEnable from launching it before Start has run. A finished
 * video leads to RewardedVideoCompleted, which pays and opens the dialog; the coin display is told
 * to refresh only when onRewardedPanelOk closes it.
 */
#include "game/frontend/CoinsRewardOfferwall.h"

#include <algorithm>
#include <climits>

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/OfferButton.h"
#include "game/frontend/OfferMessages.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

void CoinsRewardOfferwall::Start() {
  if (RewardDialog) RewardDialog->SetActive(false);
  SetOfferButton(watchAdButton.get(), false);
  polling_ = true;
  started_ = true;
  StartRoutine(Poll(), "Poll");
}

void CoinsRewardOfferwall::OnEnable() {
  // Hiding the offer (a closed store) stopped its poll; shown again, it
  // polls on unless it had given up.
  if (started_ && polling_) StartRoutine(Poll(), "Poll");
}

// Counted in real seconds: the offer may sit on a frozen screen.
engine::Routine CoinsRewardOfferwall::Poll() {
  co_await engine::RealSeconds(0.5);
  while (polling_) {
    CheckRewardedVideo();
    // The check itself may have ended the polling, so the loop leaves at once instead of waiting
    // another second.
    if (!polling_) break;
    co_await engine::RealSeconds(1.0);
  }
}

void CoinsRewardOfferwall::StopPolling() {
  polling_ = false;
}

void CoinsRewardOfferwall::CheckRewardedVideo() {
  engine::Button* button = watchAdButton.get();
  if (!Tovra_AdsManager::IsVideoAvailable()) {
    if (button) button->gameObject()->SetActive(true);
    SetOfferButton(button, false);
    // A poll that finds a video does not reset the count, so misses need not be consecutive: the
    // eleventh makes it 11, past the limit of 10, and the button stays disabled.
    if (++videoCount > kGiveUpAfterPolls) StopPolling();
    return;
  }
  if (button && button->gameObject()->activeInHierarchy()) SetOfferButton(button, true);
}

void CoinsRewardOfferwall::ShowRewardedVideo() {
  if (showOneTime) StopPolling();
  engine::Ref<CoinsRewardOfferwall> self = this;
  // The video may finish after this object is gone, so the callback holds a Ref and tests it
  // before paying.
  Tovra_AdsManager::ShowRewardedVideo([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

std::string CoinsRewardOfferwall::RewardMessage(int coins) {
  return "Congrats! You have got " + std::to_string(coins) + " Coins.";
}

void CoinsRewardOfferwall::RewardedVideoCompleted() {
  // Saved before the dialog says so.
  SaveData& save = SaveData::Instance();
  // Added in 64 bits and then capped: with INT_MAX - 500 saved and 1000 to give, the result is
  // INT_MAX instead of an overflow. A negative coinsToGive takes nothing away.
  long long coins = static_cast<long long>(save.Coins) + std::max(0, coinsToGive);
  save.Coins = static_cast<int>(std::min<long long>(coins, INT_MAX));
  Tovra_SaveLoad::SaveProgress();
  if (RewardDialog) RewardDialog->SetActive(true);
  SetOfferButton(watchAdButton.get(), false);
  engine::Log::Info("Coin offer paid " + std::to_string(coinsToGive) + " coins");
  if (infoText)
    if (auto* text = infoText->GetComponentInChildren<engine::Text>(true))
      Helper::ShowMessage(text, RewardMessage(coinsToGive), engine::Color(0, 1, 0, 1),
                          kMessageSeconds);
}

void CoinsRewardOfferwall::onRewardedPanelOk() {
  if (objectToSendMessage) OfferMessages::Send(objectToSendMessage.get(), messageMethodName);
  if (RewardDialog) RewardDialog->SetActive(false);
}
