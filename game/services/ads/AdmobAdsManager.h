/*
 * Declares the component that carries AdMob ads from request to close. Each format has a unit id,
 * a shared handle to its SDK object and a view state; requests load from Idle, and an ad is shown
 * again or for the first time from IsLoaded. The configured ids and use flags must be set before
 * Start, whose routine copies the ids to be used and later begins the preloads.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdmobAdsInterface.h"
#include "game/services/ads/AdsType.h"
#include "game/services/ads/sdk/MobileAds.h"

// Drives the AdMob SDK: the standard banner, the 300 x 250 adaptive banner,
// app-open ads and rewarded interstitials (the only source of those), with
// revenue reports. Screens reach it only through Tovra_AdsManager;
// AdsConfigManager on the same object fills in its settings.
class AdmobAdsManager : public AdmobAdsInterface {
 public:
  // The pending actions of the rewarded interstitial: one slot each.
  static inline std::function<void()> onRewardedInterstitialCompleteAction;
  // Static, so both slots are shared by all instances and outlive them; Awake of the registered
  // manager empties them.
  static inline std::function<void()> onRewardedInterstitialSkipAction;

  ::AdsType AdsType = ::AdsType::TestAds;
  // The ids passed to the SDK, chosen by SetAdIds from the configured ids or the test units.
  std::string openAppAdsId, bannerId, adaptiveId, rewardedInterstitialId;
  std::shared_ptr<sdk::admob::BannerView> adaptiveBannerView;
  std::shared_ptr<sdk::admob::BannerView> admobBannerView;
  std::shared_ptr<sdk::admob::RewardedInterstitialAd> rewardedInterstitialView;
  std::shared_ptr<sdk::admob::AppOpenAd> admobOpenAppView;
  AdsViewState admobBannerViewState = AdsViewState::Idle;
  AdsViewState admobAdaptiveViewState = AdsViewState::Idle;
  // rewardedInterstitialViewState and admobOpenAppViewState: see the base.
  bool isAdmobInitialized = false;
  // Switched on and off along with the standard banner; may be unset.
  engine::Ref<engine::GameObject> simpleBanner;
  std::string admobAppOpenId;
  sdk::admob::AdPosition bannerPosition = sdk::admob::AdPosition::Top;
  std::string admobBannerId;
  sdk::admob::AdPosition adaptiveBannerPosition = sdk::admob::AdPosition::BottomLeft;
  std::string admobAdaptiveId, admobRewardedInterstitialId;
  // Good for one close: the adaptive banner then returns in place of the ordinary one, and the
  // flag is cleared.
  bool showAdaptiveBannerAfterRewardedInter = false;
  bool appOpenFlagAdmob = false;
  static constexpr double delay_0_2 = 0.2;
  static constexpr double delay_0_6 = 0.6;
  bool useBannerAd = false, useAdaptiveAd = false, useAppOpenAd = false;
  bool useRewardedInterstitialAd = false;
  bool useAppOpenOnResume = false;
  // Remembers a hide asked for while the adaptive banner was loading, for the loaded callback to
  // carry out.
  bool forceHideAdaptive = false;
  // Set at the fourth failed load, after which RequestAdmobOpenAppAd does nothing.
  bool appOpenFailedToLoad = false;
  int appOpenFailedCount = 0;
  bool rewardedInterLoadFailed = false;
  int rewardedInterFailedCount = 0;

  static AdmobAdsManager* Instance();

  // -- what the facade calls --
  void RequestAndShowAdmobBanner() override;
  void HideAdmobBanner() override;
  void RequestAndShowAdaptiveBanner() override;
  void HideAdaptiveBanner() override;
  void ShowOpenAppAdIfAvailable() override;
  void ShowRewardedInterstitialAd(std::function<void()> RewardFuction,
                                  std::function<void()> skipFunction) override;

  void SetAdIds();
  void InitializeAds();
  void RequestAdmobAdsAfterInternet();
  bool IsAdmobAppopenReady() const { return admobOpenAppViewState == AdsViewState::IsLoaded; }
  bool IsRewardedInterstitialAdReady() const {
    return rewardedInterstitialViewState == AdsViewState::IsLoaded;
  }
  void ShowAdaptiveBanner();
  void RequestAdmobOpenAppAd();
  void LoadAppOpenAd();
  void RequestAdmobRewardedInterstitial();
  void ShowRewardedInterstitialAd();
  void FailedToLoadRewardedIntersitial();
  void SendPaidEvent(const sdk::admob::AdValue& value);

  nlohmann::ordered_json Dump() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine RequestSequence();
  // Pays out the reward 0.1 s after the SDK reports it, ahead of the 0.2 s that SkipAfter is
  // given.
  engine::Routine Completion();
  engine::Routine SkipAfter(double seconds);
  engine::Routine Clearing();
  engine::Routine PaidReport(sdk::admob::AdValue value);
  void Initialize();
  void LoadBanner();
  void ShowBanner();
  void LoadAdaptive();
  void AttachAppOpen();
  void AttachRewardedInterstitial();
  // Takes only the two method names it compares against, not any method of the class.
  void InvokeByName(const char* name, double seconds);
  void Background(bool on);
  static void ClearSlots();
};
