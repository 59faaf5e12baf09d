/*
 * Chooses between a rewarded interstitial and a plain one, and shows neither without internet. The
 * rewarded route runs Offer, then CountDown, then the ad with two callbacks: completion opens the
 * reward panel and fires oncompleteEvent, while a skip goes to onSkipRewardedAd. The skip button
 * joins that same path, which closes the panels and starts a plain interstitial shortly after.
 */
#include "game/frontend/InterstitialRewardedWork.h"

#include <string>

#include "engine/platform/Application.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/remote_config/RemoteConfigManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

}  // namespace

void InterstitialRewardedWork::OnEnable() {
  countDownTimerDelay = 1;
  if (!Tovra_AdsManager::IsInternetAvailable()) return;
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  if (remote && remote->GetRemoteConfigBoolValue(AD_Placeholders::ShowRewardedInterstitial) &&
      Tovra_AdsManager::IsRewardedInterstitialAvailable()) {
    StartRoutine(Offer(), "Offer");
    return;
  }
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnComplete);
}

engine::Routine InterstitialRewardedWork::Offer() {
  co_await engine::RealSeconds(0.5);
  // Asked again because the ad that was ready in OnEnable may be gone after the half-second wait.
  if (!Tovra_AdsManager::IsRewardedInterstitialAvailable()) {
    Show(interstitailScreen, false);
    co_return;
  }
  Show(interstitailScreen, true);
  Show(rewardInterstitialCountDownPanel, true);
  co_await CountDown();
}

engine::Routine InterstitialRewardedWork::CountDown() {
  // Shows 03, 02, 01 and 00 but waits only after the first three, so with a delay of 1 the ad is
  // requested after three seconds, with 00 on display.
  for (int left = 3; left >= 0; --left) {
    if (countDownText) countDownText->text = "0" + std::to_string(left);
    if (left > 0) co_await engine::RealSeconds(countDownTimerDelay);
  }
  // The connection may have dropped during the countdown; that is handled like a skip.
  if (!Tovra_AdsManager::IsInternetAvailable()) {
    onSkipRewardedAd();
    co_return;
  }
  engine::Ref<InterstitialRewardedWork> self = this;
  Tovra_AdsManager::ShowRewardedInterstitial(
      [self] {
        if (self) self->onRewaredInterstitialComplete();
      },
      [self] {
        if (self) self->onSkipRewardedAd();
      });
  Show(rewardInterstitialCountDownPanel, false);
}

void InterstitialRewardedWork::onRewaredInterstitialComplete() {
  Show(rewardInterstitialCountDownPanel, false);
  Show(rewardedPanel, true);
  oncompleteEvent.Invoke();
}

void InterstitialRewardedWork::onRewardGrantedPanelOkClcik() {
  Show(rewardedPanel, false);
  Show(interstitailScreen, false);
}

void InterstitialRewardedWork::onSkipRewardedAd() {
  // A countdown still running would go on to open the rewarded ad after the player had skipped it.
  StopAllRoutines();
  Show(rewardInterstitialCountDownPanel, false);
  Show(interstitailScreen, false);
  // The ad's skip callback can arrive once the object is disabled, and then no plain interstitial
  // is started.
  if (isActiveAndEnabled()) StartRoutine(PlainInterstitialSoon(), "PlainInterstitial");
}

void InterstitialRewardedWork::onSkipButtonClick() {
  onSkipRewardedAd();
}

engine::Routine InterstitialRewardedWork::PlainInterstitialSoon() {
  co_await engine::RealSeconds(0.2);
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnComplete);
}

void InterstitialRewardedWork::OnEnableCongratzPanel() {
  Tovra_AdsManager::HideBanner();
  Tovra_AdsManager::HideAdaptiveBanner();
}

void InterstitialRewardedWork::OnDisableCongratzPanel() {
  // Only the adaptive banner comes back, although opening the panel hid both kinds.
  Tovra_AdsManager::ShowAdaptiveBanner();
}
