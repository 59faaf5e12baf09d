#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// What the ad facade asks of the mediation network manager. The manager
// derives from this and registers itself as it.
class MaxMediationInterface : public engine::Behaviour {
 public:
  virtual void RequestAndShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMRec() = 0;
  virtual void HideMRec() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(std::function<void()> rewardedFuction,
                                 std::function<void()> OnclainBtnAction,
                                 std::function<void()> OnskipVideo) = 0;
  virtual void ShowAppOpenAdIfReady() = 0;
  virtual bool IsMaxAppopenReady() = 0;
  // An interstitial, rewarded video or app-open ad of this network covers
  // the screen.
  virtual bool FullScreenAdShowing() const = 0;

  // As AdmobAdsInterface::Instance.
  static MaxMediationInterface* Instance();
  void Register();
  // Registers this one unless another is: a later copy then destroys itself
  // (the component, not its object) and the answer is false.
  bool Claim();
  bool IsRegistered();
  void Unregister();
};
