#include "game/services/ads/MaxMediationManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/platform/Log.h"
#include "game/services/ads/RemoteSwitch.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AttributionService.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/analytics/sdk/AnalyticsService.h"
#include "game/services/remote_config/RemoteConfigManager.h"

using engine::Log;
using P = AD_Placeholders;
using ads_switch::On;
using ads_switch::Online;
using sdk::max::AdInfo;
using sdk::max::ErrorInfo;
using sdk::max::MaxSdk;
using sdk::max::MaxSdkCallbacks;

namespace {

bool AdsAllowed() {
  return ads_switch::Remote() && !On(P::HideAllAds);
}
double Now() {
  return engine::Engine::Current().realTime();
}

}  // namespace

MaxMediationManager* MaxMediationManager::Instance() {
  return dynamic_cast<MaxMediationManager*>(MaxMediationInterface::Instance());
}

void MaxMediationManager::Awake() {
  if (Claim()) onRewardedVideoAdsCompleteAction = nullptr;  // a new run starts with nothing pending
}

void MaxMediationManager::Start() {
  if (IsRegistered()) StartRoutine(StartUp(), "StartUp");
}

void MaxMediationManager::OnDestroy() {
  Unregister();
}

void MaxMediationManager::SetAdIds() {
  if (adType == AdsType::LiveAds) {
    BannerId = maxBannerId;
    InterstitialId = maxInterstitialId;
    RewardedId = rewardedVideoId;
    AppOpenId = appOpenId;
    return;
  }
  InterstitialId = kTestInterstitialId;
  BannerId = kTestBannerId;
  RewardedId = kTestRewardedId;
  AppOpenId = kTestAppOpenId;
  mrecAdUnitId = kTestBannerId;
}

engine::Routine MaxMediationManager::StartUp() {
  SetAdIds();
  co_await engine::RealSeconds(2);
  if (!FirebaseAnalytics::isReady && !FirebaseAnalytics::resolutionFailed)
    co_await engine::RealSeconds(3);
  RemoteConfigManager* rc = ads_switch::Remote();
  if (rc && !rc->isInitialized) {
    rc->InitializeAfterInternet();
    co_await engine::RealSeconds(2);
  }
  InitializeAds();
}

void MaxMediationManager::InitializeAds() {
  if (!Online() || !AdsAllowed()) return;
  if (maxSdkKey.empty()) {
    Log::Info("MaxSDK_ID_Not_Found");
    return;
  }
  Log::Info("MaxSDK int");
  // Once per run: a second late start must not run the request sequence twice.
  if (!subscribed_) {
    subscribed_ = true;
    engine::Ref<MaxMediationManager> self(this);
    MaxSdkCallbacks::OnSdkInitializedEvent().AddListener([self](const sdk::max::SdkConfiguration&) {
      if (self) self->OnSdkInitialized();
    });
  }
  MaxSdk::SetSdkKey(maxSdkKey);
  MaxSdk::InitializeSdk();
}

void MaxMediationManager::OnSdkInitialized() {
  Log::Info("MaxSDK Initialized");
  StartRoutine(RequestSequence(), "RequestSequence");
  isMaxSdkInitialized = true;
  if (adType == AdsType::TestAds) MaxSdk::ShowMediationDebugger();
}

engine::Routine MaxMediationManager::RequestSequence() {
  RegisterHandlers();
  LoadMaxAppOpen();
  co_await engine::RealSeconds(delay_0_2);
  RequestInterstitial();
  co_await engine::RealSeconds(delay_0_6);
  RequestRewardedVideo();
  co_await engine::RealSeconds(delay_0_6);
  _LoadMRecAd();
  if (ads_switch::Remote()) {
    useAppOpenOnResume =
        On(P::ShowAppOpenOnResume) && !On(P::useAppOpenAdmob) && On(P::ShowAppOpenAd);
    if (!On(P::ResetCappingTimeAfterVideoAd)) resetCappingTimeAfterVideoAd = false;
  }
}

void MaxMediationManager::RegisterHandlers() {
  if (handlersRegistered_) return;
  handlersRegistered_ = true;
  RegisterBanner();
  RegisterMRec();
  RegisterInterstitial();
  RegisterRewarded();
  RegisterAppOpen();
}

// ---- banner ----

void MaxMediationManager::Background(bool on) {
  if (simpleBannerBG) simpleBannerBG->SetActive(on);
}

void MaxMediationManager::RegisterBanner() {
  if (!useBannerAd) {
    Log::Info("Not_Use_Banner_Ad");
    return;
  }
  if (!On(P::BannerShow) || On(P::ShowAdmobBannerAd)) return;
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::Banner();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    // A banner hidden while it loaded stays hidden.
    if (!self || self->BannerViewState == AdViewState::IsLoaded) return;
    self->BannerViewState = AdViewState::IsShowing;
    self->Background(true);
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (!self) return;
    self->BannerViewState = AdViewState::Idle;
    self->Background(false);
  });
  e.OnAdClickedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (self) self->BannerViewState = AdViewState::IsShowing;
  });
  e.OnAdRevenuePaidEvent.AddListener([self](const std::string& id, const AdInfo& info) {
    if (self) self->FireBasePaidEvent(id, info);
  });
}

void MaxMediationManager::RequestAndShowBanner() {
  if (!Online()) return;
  if (BannerId.empty()) {
    Log::Info("Max_Banner_Id_Not_Found");
    return;
  }
  if (!useBannerAd) {
    Log::Info("Not_Use_Banner_Ad");
    return;
  }
  if (BannerViewState == AdViewState::IsLoaded) return ShowBannerView();
  Log::Info(std::string("MaxBannerHideCall") + ToString(BannerViewState));
  if (BannerViewState != AdViewState::Idle) return;
  BannerViewState = AdViewState::IsLoading;
  MaxSdk::CreateBanner(BannerId, bannerPos);
  Log::Info("LoadMaxBanner");
  ShowBannerView();
}

void MaxMediationManager::ShowBannerView() {
  BannerViewState = AdViewState::IsShowing;
  MaxSdk::ShowBanner(BannerId);
  Background(true);
  Log::Info("MaxBannerShowing");
}

void MaxMediationManager::HideBanner() {
  Background(false);
  Log::Info(std::string("MaxHideCall") + ToString(BannerViewState));
  if (BannerViewState != AdViewState::IsShowing) return;
  BannerViewState = AdViewState::IsLoaded;
  MaxSdk::HideBanner(BannerId);
}

// ---- the rectangle ----

void MaxMediationManager::RegisterMRec() {
  if (!useAdaptiveAd) {
    Log::Info("Not_Use_Adaptive_Ad");
    return;
  }
  if (!On(P::AdaptiveBanner) || On(P::ShowAdmobAdaptivceAd) || !AdsAllowed()) return;
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::MRec();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->MRecViewState = AdViewState::IsLoaded;
    if (self->forceHideAdp) {
      MaxSdk::HideMRec(self->mrecAdUnitId);
      Log::Info("forceHideAdp_OnMRecAdLoadedEvent");
    }
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (self) self->MRecViewState = AdViewState::Idle;
  });
  e.OnAdClickedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->MRecViewState = AdViewState::IsShowing;
    Log::Info("OnMRecAdClickedEvent");
  });
  e.OnAdRevenuePaidEvent.AddListener([self](const std::string& id, const AdInfo& info) {
    if (self) self->FireBasePaidEvent(id, info);
  });
  e.OnAdExpandedEvent.AddListener(
      [](const std::string&, const AdInfo&) { Log::Info("OnMRecAdExpandedEvent"); });
  e.OnAdCollapsedEvent.AddListener(
      [](const std::string&, const AdInfo&) { Log::Info("OnMRecAdCollapsedEventt"); });
}

void MaxMediationManager::_LoadMRecAd() {
  if (!On(P::AdaptiveBanner) || On(P::ShowAdmobAdaptivceAd) || !AdsAllowed()) return;
  MRecViewState = AdViewState::IsLoading;
  MaxSdk::CreateMRec(mrecAdUnitId, mRecPos);
  Log::Info("LoadMerc");
  MaxSdk::LoadMRec(mrecAdUnitId);
}

void MaxMediationManager::RequestMRecAds() {
  if (!Online()) return;
  if (mrecAdUnitId.empty()) {
    Log::Info("Max_MRecAdUnit_Id_Not_Found");
    return;
  }
  if (!useAdaptiveAd) {
    Log::Info("Not_Use_Adaptive_Ad");
    return;
  }
  if (MRecViewState == AdViewState::Idle) _LoadMRecAd();
}

void MaxMediationManager::ShowMRec() {
  Tovra_AdsManager::HideBanner();
  forceHideAdp = false;
  if (MRecViewState == AdViewState::Idle) RequestMRecAds();
  if (MRecViewState != AdViewState::IsLoaded) return;
  MRecViewState = AdViewState::IsShowing;
  MaxSdk::ShowMRec(mrecAdUnitId);
  Log::Info("MaxAdaptiveShowing");
}

void MaxMediationManager::HideMRec() {
  Log::Info(std::string("MaxHideAdaptive") + ToString(MRecViewState));
  if (MRecViewState == AdViewState::IsLoaded || MRecViewState == AdViewState::IsShowing) {
    MRecViewState = AdViewState::IsLoaded;
    MaxSdk::HideMRec(mrecAdUnitId);
  } else if (MRecViewState == AdViewState::IsLoading) {
    forceHideAdp = true;
  }
}

// ---- interstitial ----

void MaxMediationManager::RegisterInterstitial() {
  if (!useInterstitialAd) {
    Log::Info("Not_Use_Interstitial_Ad");
    return;
  }
  if (RemoteConfigManager* rc = ads_switch::Remote())
    CappingTime = std::max(0, rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime));
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::Interstitial();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (self) self->InterstitialViewState = AdViewState::IsLoaded;
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (self) self->InterstitialViewState = AdViewState::Idle;
  });
  e.OnAdDisplayedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->InterstitialViewState = AdViewState::IsShowing;
    Tovra_AdsManager::HideBanner();
  });
  e.OnAdDisplayFailedEvent.AddListener([self](const std::string&, const ErrorInfo&, const AdInfo&) {
    if (self) self->InterstitialViewState = AdViewState::IsLoaded;
  });
  e.OnAdClickedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (self) self->InterstitialViewState = AdViewState::IsShowing;
  });
  e.OnAdRevenuePaidEvent.AddListener([self](const std::string& id, const AdInfo& info) {
    if (self) self->FireBasePaidEvent(id, info);
  });
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->InterstitialViewState = AdViewState::Idle;
    if (Tovra_AdsManager::ShowAdaptiveAfterInter && !Tovra_AdsManager::forceStopAdaptive)
      Tovra_AdsManager::ShowAdaptiveBanner();
    else
      Tovra_AdsManager::ShowBanner();
    self->StartCapping();
    self->Invoke(
        "LoadInterstitial",
        [self] {
          if (self) self->LoadInterstitial();
        },
        delay_0_2);
  });
}

void MaxMediationManager::RequestInterstitial() {
  if (!Online()) return;
  if (InterstitialId.empty()) {
    Log::Info("Max_Interstitial_Id_Not_Found");
    return;
  }
  if (!useInterstitialAd) {
    Log::Info("Not_Use_Interstitial_Ad");
    return;
  }
  Log::Info("MaxSDK intercall");
  InterstitialViewState = AdViewState::Idle;
  LoadInterstitial();
}

void MaxMediationManager::LoadInterstitial() {
  if (Online() && InterstitialViewState == AdViewState::Idle)
    MaxSdk::LoadInterstitial(InterstitialId);
}

bool MaxMediationManager::IsInterstitialAvailable() {
  return InterstitialViewState == AdViewState::IsLoaded &&
         MaxSdk::IsInterstitialReady(InterstitialId) && isInterstitialShow;
}

void MaxMediationManager::ShowInterstitialAd() {
  if (!isInterstitialShow) return;
  if (InterstitialViewState == AdViewState::Idle) {
    engine::Ref<MaxMediationManager> self(this);
    Invoke(
        "LoadInterstitial",
        [self] {
          if (self) self->LoadInterstitial();
        },
        delay_0_2);
    return;
  }
  if (InterstitialViewState != AdViewState::IsLoaded) return;
  InterstitialViewState = AdViewState::IsShowing;
  if (MaxSdk::IsInterstitialReady(InterstitialId)) MaxSdk::ShowInterstitial(InterstitialId);
}

void MaxMediationManager::StartCapping() {
  StartRoutine(CappingPause());
}

engine::Routine MaxMediationManager::CappingPause() {
  // Overlapping pauses end with the first of them.
  const double ends = Now() + CappingTime;
  if (isInterstitialShow || ends < cappingUntil_) cappingUntil_ = ends;
  isInterstitialShow = false;
  co_await engine::RealSeconds(CappingTime);
  isInterstitialShow = true;
  cappingUntil_ = 0;
}

double MaxMediationManager::cappingSecondsLeft() const {
  if (isInterstitialShow) return 0;
  return std::max(0.0, cappingUntil_ - Now());
}

// ---- rewarded video ----

void MaxMediationManager::RegisterRewarded() {
  if (!useRewardedVideoAd) {
    Log::Info("Not_Use_RewardedVideo_Ad");
    return;
  }
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::Rewarded();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (self) self->RewardedViewState = AdViewState::IsLoaded;
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::Idle;
    if (++self->rewardedVideoFailedCount == 4) {
      self->rewardedVideoloadFailed = true;
      Log::Info("MaxRewardedAdLoadedFailedThreeTimes");
    }
  });
  e.OnAdDisplayedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::IsShowing;
    Tovra_AdsManager::HideBanner();
  });
  e.OnAdClickedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (self) self->RewardedViewState = AdViewState::IsShowing;
  });
  e.OnAdRevenuePaidEvent.AddListener([self](const std::string& id, const AdInfo& info) {
    if (self) self->FireBasePaidEvent(id, info);
  });
  e.OnAdReceivedRewardEvent.AddListener(
      [self](const std::string&, const sdk::max::Reward&, const AdInfo&) {
        if (self) self->StartRoutine(self->RewardAfter());
      });
  e.OnAdDisplayFailedEvent.AddListener([self](const std::string&, const ErrorInfo&, const AdInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::IsLoaded;
    self->StartRoutine(self->DiscardRewardAfter());
  });
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::Idle;
    Tovra_AdsManager::ShowBanner();
    self->Invoke(
        "LoadRewardedAd",
        [self] {
          if (self) self->LoadRewardedAd();
        },
        1);
    if (self->resetCappingTimeAfterVideoAd) {
      self->StartCapping();
      Log::Info("resetCappingOnVideo");
    }
  });
}

engine::Routine MaxMediationManager::RewardAfter() {
  co_await engine::RealSeconds(delay_0_2);
  if (!onRewardedVideoAdsCompleteAction) co_return;
  // Emptied first: the reward may ask for the next video at once.
  auto reward = std::move(onRewardedVideoAdsCompleteAction);
  onRewardedVideoAdsCompleteAction = nullptr;
  reward();
}

engine::Routine MaxMediationManager::DiscardRewardAfter() {
  co_await engine::RealSeconds(0.5);
  onRewardedVideoAdsCompleteAction = nullptr;
}

void MaxMediationManager::RequestRewardedVideo() {
  if (!Online()) return;
  if (rewardedVideoId.empty() && RewardedId.empty()) {
    Log::Info("Max_RewardedVideo_Id_Not_Found");
    return;
  }
  if (!useRewardedVideoAd) {
    Log::Info("Not_Use_RewardedVideo_Ad");
    return;
  }
  if (RewardedViewState == AdViewState::Idle) LoadRewardedAd();
}

void MaxMediationManager::LoadRewardedAd() {
  if (!Online() || rewardedVideoloadFailed || !AdsAllowed()) return;
  if (RewardedViewState != AdViewState::Idle) return;
  MaxSdk::LoadRewardedAd(RewardedId);
  Log::Info("LoadMaxVideo");
}

bool MaxMediationManager::IsRewardedVideoAvailable() {
  return RewardedViewState == AdViewState::IsLoaded && MaxSdk::IsRewardedAdReady(RewardedId);
}

void MaxMediationManager::ShowRewardedVideo(std::function<void()> rewardedFuction,
                                            std::function<void()>, std::function<void()>) {
  if (!Online()) return;
  onRewardedVideoAdsCompleteAction = std::move(rewardedFuction);
  if (IsRewardedVideoAvailable()) {
    MaxSdk::ShowRewardedAd(RewardedId);
    return;
  }
  engine::Ref<MaxMediationManager> self(this);
  Invoke(
      "LoadRewardedAd",
      [self] {
        if (self) self->LoadRewardedAd();
      },
      0.3f);
}

// ---- app-open ----

void MaxMediationManager::RegisterAppOpen() {
  if (!useAppOpenAd) {
    Log::Info("Not_Use_AppOpen_Ad");
    return;
  }
  if (!On(P::ShowAppOpenAd) || On(P::useAppOpenAdmob) || !AdsAllowed()) return;
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::AppOpen();
  e.OnAdRevenuePaidEvent.AddListener([self](const std::string& id, const AdInfo& info) {
    if (self) self->FireBasePaidEvent(id, info);
  });
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->AppOpenViewState = AdViewState::IsLoaded;
    Log::Info("MaxAppOpenLoaded");
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (!self) return;
    self->AppOpenViewState = AdViewState::Idle;
    Log::Info("MaxAppOpenLoadFailed");
    if (++self->appOpenFailedCount == 4) {
      self->appOpenLoadFailed = true;
      Log::Info("MaxAppOpenLoadedFailedThreeTimes");
    }
  });
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->AppOpenViewState = AdViewState::Idle;
    if (!self->useAppOpenOnResume) return;
    self->Invoke(
        "LoadAppOpenAD",
        [self] {
          if (self) self->LoadAppOpenAD();
        },
        2);
    Tovra_AdsManager::ShowBanner();
  });
  auto showing = [self](const std::string&, const AdInfo&) {
    if (self) self->AppOpenViewState = AdViewState::IsShowing;
  };
  e.OnAdClickedEvent.AddListener(showing);
  e.OnAdDisplayedEvent.AddListener(showing);
  e.OnAdDisplayFailedEvent.AddListener([self](const std::string&, const ErrorInfo&, const AdInfo&) {
    if (self) self->AppOpenViewState = AdViewState::IsLoaded;
  });
}

void MaxMediationManager::LoadMaxAppOpen() {
  if (!Online() || appOpenLoadFailed) return;
  if (AppOpenId.empty()) {
    Log::Info("Max_AppOpen_Id_Not_Found");
    return;
  }
  if (!useAppOpenAd) {
    Log::Info("Not_Use_AppOpen_Ad");
    return;
  }
  if (AppOpenViewState != AdViewState::Idle || !On(P::ShowAppOpenAd) || On(P::useAppOpenAdmob) ||
      !AdsAllowed())
    return;
  appOpenFlagMax = true;
  MaxSdk::LoadAppOpenAd(AppOpenId);
  Log::Info("LoadMaxAPPOpn");
  AppOpenViewState = AdViewState::IsLoading;
}

void MaxMediationManager::LoadAppOpenAD() {
  if (AppOpenViewState != AdViewState::Idle) return;
  MaxSdk::LoadAppOpenAd(AppOpenId);
  Log::Info("LoadMaxApppOpen");
}

bool MaxMediationManager::IsMaxAppopenReady() {
  return MaxSdk::IsAppOpenAdReady(AppOpenId);
}

void MaxMediationManager::ShowAppOpenAdIfReady() {
  if (IsMaxAppopenReady()) {
    MaxSdk::ShowAppOpenAd(AppOpenId);
    Log::Info("MaxAppOpenShowing");
    return;
  }
  engine::Ref<MaxMediationManager> self(this);
  Invoke(
      "LoadAppOpenAD",
      [self] {
        if (self) self->LoadAppOpenAD();
      },
      delay_0_2);
}

// ---- revenue ----

void MaxMediationManager::FireBasePaidEvent(const std::string& id, const AdInfo& adInfo) {
  if (FirebaseAnalytics::Instance() && FirebaseAnalytics::isReady)
    StartRoutine(ImpressionEvent(id, adInfo));
  StartRoutine(RevenueRecord(id));
}

engine::Routine MaxMediationManager::ImpressionEvent(std::string id, AdInfo adInfo) {
  std::vector<sdk::Parameter> parameters = {{"ad_platform", std::string("AppLovin")},
                                            {"ad_source", adInfo.NetworkName},
                                            {"ad_unit_name", adInfo.AdUnitIdentifier},
                                            {"ad_format", adInfo.AdFormat},
                                            {"value", adInfo.Revenue},
                                            {"currency", std::string("USD")}};
  co_await engine::RealSeconds(delay_0_6);
  sdk::AnalyticsService::LogEvent("ad_impression", parameters);
}

engine::Routine MaxMediationManager::RevenueRecord(std::string id) {
  co_await engine::RealSeconds(delay_0_2);
  const AdInfo info = MaxSdk::GetAdInfo(id);
  sdk::AdRevenue r;
  r.source = "applovin_max_sdk";
  r.revenue = info.Revenue;
  r.currency = "USD";
  r.adRevenueNetwork = info.NetworkName;
  r.adRevenueUnit = info.AdUnitIdentifier;
  r.adRevenuePlacement = info.Placement;
  sdk::AttributionService::TrackAdRevenue(r);
}

nlohmann::ordered_json MaxMediationManager::Dump() const {
  nlohmann::ordered_json j;
  j["adType"] = ToString(adType);
  j["isMaxSdkInitialized"] = isMaxSdkInitialized;
  j["banner"] = ToString(BannerViewState);
  j["mrec"] = ToString(MRecViewState);
  j["interstitial"] = ToString(InterstitialViewState);
  j["rewarded"] = ToString(RewardedViewState);
  j["appOpen"] = ToString(AppOpenViewState);
  j["interstitialReady"] = MaxSdk::IsInterstitialReady(InterstitialId);
  j["rewardedReady"] = MaxSdk::IsRewardedAdReady(RewardedId);
  j["appOpenReady"] = MaxSdk::IsAppOpenAdReady(AppOpenId);
  j["isInterstitialShow"] = isInterstitialShow;
  j["CappingTime"] = CappingTime;
  j["cappingSecondsLeft"] = cappingSecondsLeft();
  j["rewardPending"] = static_cast<bool>(onRewardedVideoAdsCompleteAction);
  j["rewardedVideoFailedCount"] = rewardedVideoFailedCount;
  j["appOpenFailedCount"] = appOpenFailedCount;
  j["appOpenFlagMax"] = appOpenFlagMax;
  j["useAppOpenOnResume"] = useAppOpenOnResume;
  return j;
}
