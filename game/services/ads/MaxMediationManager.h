/*
 * Keeps a separate view state for each ad format, beside the switches and unit identifiers the
 * formats use, and answers the facade through the MaxMediationInterface overrides.
 * FullScreenAdShowing reads three of those states directly, so code that opens or closes a
 * full-screen ad has to keep them current. The format switches start off and the identifiers
 * empty, so nothing is enabled until the configuration is copied in. Work that has to wait is
 * declared as engine routines.
 */
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdsType.h"
#include "game/services/ads/AdsViewState.h"
#include "game/services/ads/MaxMediationInterface.h"
#include "game/services/ads/sdk/MaxSdk.h"

// The state of one MAX format.
using AdViewState = AdsViewState;

// Drives the mediation SDK: banners, the rectangle, interstitials with their
// capping pause, rewarded videos and app-open ads, with retries and revenue
// reports. Screens reach it only through Tovra_AdsManager; AdsConfigManager
// on the same object fills in its settings.
class MaxMediationManager : public MaxMediationInterface {
 public:
  // The pending reward: one slot, the last request wins.
  static inline std::function<void()> onRewardedVideoAdsCompleteAction;

  AdsType adType = AdsType::TestAds;
  // Separate strings from the identifiers declared further down: AppOpenId and appOpenId differ
  // only in the case of one letter, so a slip between them still compiles.
  std::string AppOpenId, BannerId, RewardedId, InterstitialId;
  AdViewState BannerViewState = AdViewState::Idle;
  AdViewState RewardedViewState = AdViewState::Idle;
  AdViewState InterstitialViewState = AdViewState::Idle;
  AdViewState MRecViewState = AdViewState::Idle;
  AdViewState AppOpenViewState = AdViewState::Idle;
  bool isMaxSdkInitialized = false;
  engine::Ref<engine::GameObject> simpleBannerBG;
  std::string maxSdkKey;
  std::string appOpenId, maxBannerId, maxInterstitialId, rewardedVideoId;
  // SafeArea::kBelowBanner keeps the top 126 reference pixels (1080 - 954) free for a banner here;
  // another position would not match that gap.
  sdk::max::BannerPosition bannerPos = sdk::max::BannerPosition::TopCenter;
  std::string mrecAdUnitId;
  // SafeArea::kBesideRectangle leaves this corner free, so moving the rectangle means changing
  // those bounds too.
  sdk::max::AdViewPosition mRecPos = sdk::max::AdViewPosition::BottomLeft;
  bool isInterstitialShow = true;
  bool appOpenFlagMax = false;
  bool useBannerAd = false, useAdaptiveAd = false, useAppOpenAd = false;
  bool useInterstitialAd = false, useRewardedVideoAd = false;
  bool useAppOpenOnResume = false;
  bool resetCappingTimeAfterVideoAd = true;
  static constexpr double delay_0_6 = 0.6;
  static constexpr double delay_0_2 = 0.2;
  int CappingTime = 0;
  bool rewardedVideoloadFailed = false;
  int rewardedVideoFailedCount = 0;
  bool forceHideAdp = false;
  bool appOpenLoadFailed = false;
  int appOpenFailedCount = 0;

  // The published test units of the four full-screen and banner formats.
  static constexpr const char* kTestInterstitialId = "5a1f9c3e7b2d4e60";
  static constexpr const char* kTestBannerId = "9c0e4b7a1d3f5e82";
  static constexpr const char* kTestRewardedId = "3e8d2a6f0b9c1d47";
  static constexpr const char* kTestAppOpenId = "b47f1e2c9a0d6e35";

  // Hides the interface's Instance and returns the concrete type, which gives access to the
  // settings that MaxMediationInterface does not expose.
  static MaxMediationManager* Instance();

  // -- what the facade calls --
  void RequestAndShowBanner() override;
  void HideBanner() override;
  void ShowMRec() override;
  void HideMRec() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitialAd() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void()> rewardedFuction,
                         std::function<void()> OnclainBtnAction,
                         std::function<void()> OnskipVideo) override;
  void ShowAppOpenAdIfReady() override;
  bool IsMaxAppopenReady() override;
  // Banner and rectangle are left out since they cover only part of the screen: with
  // BannerViewState at IsShowing and the three states below at IsLoaded, the answer is false. One
  // of the three at IsShowing is enough to make it true until that state changes.
  bool FullScreenAdShowing() const override {
    return InterstitialViewState == AdViewState::IsShowing ||
           RewardedViewState == AdViewState::IsShowing ||
           AppOpenViewState == AdViewState::IsShowing;
  }

  // -- start-up and late start --
  void SetAdIds();
  void InitializeAds();
  // A late start runs the whole of InitializeAds, so a step added there also runs on this path.
  void RequestMaxAdsAfterInternet() { InitializeAds(); }

  void RequestInterstitial();
  void LoadInterstitial();
  void RequestRewardedVideo();
  void LoadRewardedAd();
  void LoadMaxAppOpen();
  void LoadAppOpenAD();
  void RequestMRecAds();
  void _LoadMRecAd();
  void FireBasePaidEvent(const std::string& id, const sdk::max::AdInfo& adInfo);

  // Real seconds until the interstitial capping pause ends; 0 when none runs.
  double cappingSecondsLeft() const;
  nlohmann::ordered_json Dump() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine RequestSequence();
  engine::Routine CappingPause();
  engine::Routine RewardAfter();
  engine::Routine DiscardRewardAfter();
  // Takes both arguments by value because a routine can outlive the call that started it; a
  // reference to the caller's AdInfo could dangle when it resumes.
  engine::Routine ImpressionEvent(std::string id, sdk::max::AdInfo adInfo);
  engine::Routine RevenueRecord(std::string id);
  void OnSdkInitialized();
  void RegisterHandlers();
  void RegisterBanner();
  void RegisterMRec();
  void RegisterInterstitial();
  void RegisterRewarded();
  void RegisterAppOpen();
  void ShowBannerView();
  void StartCapping();
  void Background(bool on);

  bool subscribed_ = false;
  bool handlersRegistered_ = false;
  double cappingUntil_ = 0;
};
