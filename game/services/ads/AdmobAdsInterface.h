#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/services/ads/AdsViewState.h"

// What the ad facade asks of the AdMob network manager. The manager derives
// from this and registers itself as it; the facade never sees more.
class AdmobAdsInterface : public engine::Behaviour {
 public:
  // Read by the facade's availability queries.
  AdsViewState admobOpenAppViewState = AdsViewState::Idle;
  AdsViewState rewardedInterstitialViewState = AdsViewState::Idle;

  // The app-open ad or the rewarded interstitial covers the screen.
  bool FullScreenAdShowing() const {
    return admobOpenAppViewState == AdsViewState::IsShowing ||
           rewardedInterstitialViewState == AdsViewState::IsShowing;
  }

  virtual void RequestAndShowAdmobBanner() = 0;
  virtual void HideAdmobBanner() = 0;
  virtual void RequestAndShowAdaptiveBanner() = 0;
  virtual void HideAdaptiveBanner() = 0;
  virtual void ShowOpenAppAdIfAvailable() = 0;
  virtual void ShowRewardedInterstitialAd(std::function<void()> RewardFuction,
                                          std::function<void()> skipFunction) = 0;

  // The registered manager; failing that, one found in the loaded scenes,
  // which is then kept across scene changes. nullptr when there is none.
  static AdmobAdsInterface* Instance();
  void Register();
  // Registers this one unless another is: a later copy then destroys itself
  // (the component, not its object) and the answer is false.
  bool Claim();
  bool IsRegistered();
  void Unregister();
};
