#include "game/frontend/VideoRewardOfferWall.h"

#include "game/frontend/OfferButton.h"
#include "game/frontend/OfferMessages.h"
#include "game/services/ads/Tovra_AdsManager.h"

void SpecialRewardOfferWall::Start() {
  if (OfferWallDialog) OfferWallDialog->SetActive(false);
  SetOfferButton(watchAdButton.get(), false);
  started_ = true;
  StartPolling();
}

void SpecialRewardOfferWall::OnEnable() {
  // Hiding the offer stopped its poll; shown again, it polls on unless it
  // had given up.
  if (started_ && polling_) StartPolling();
}

void SpecialRewardOfferWall::StartPolling() {
  StopRoutine("Poll");
  polling_ = true;
  StartRoutine(Poll(), "Poll");
}

// Real seconds: the offer may sit on a frozen screen.
engine::Routine SpecialRewardOfferWall::Poll() {
  co_await engine::RealSeconds(0.5);
  while (polling_) {
    CheckRewardedVideo();
    if (!polling_) break;
    co_await engine::RealSeconds(1.5);
  }
}

void SpecialRewardOfferWall::CheckRewardedVideo() {
  engine::Button* button = watchAdButton.get();
  if (!Tovra_AdsManager::IsVideoAvailable()) {
    ++checkCounter;
    if (OfferWallDialog) OfferWallDialog->SetActive(false);
    SetOfferButton(button, false);
    if (checkCounter > kGiveUpAfterPolls) polling_ = false;
    return;
  }
  // The button may sit in the dialog, hidden until now: its own switch counts.
  if (button && button->gameObject()->activeSelf()) {
    if (OfferWallDialog) OfferWallDialog->SetActive(true);
    SetOfferButton(button, true);
    checkCounter = 0;
  }
}

void SpecialRewardOfferWall::ShowRewardedVideo() {
  SetOfferButton(watchAdButton.get(), false);
  polling_ = false;
  engine::Ref<SpecialRewardOfferWall> self = this;
  Tovra_AdsManager::ShowRewardedVideo([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

void SpecialRewardOfferWall::RewardedVideoCompleted() {
  if (OfferWallDialog) OfferWallDialog->SetActive(false);
  SetOfferButton(watchAdButton.get(), false);
  onComplete.Invoke();
  if (objectToSendMessage) OfferMessages::Send(objectToSendMessage.get(), messageMethodName);
  if (!showOneTime) StartPolling();
}
