/*
 * Runs the MAX side of the ads, with a view state for each format and unit ids chosen by SetAdIds.
 * StartUp gives analytics and remote config time to settle, InitializeAds subscribes and starts
 * the SDK, and the initialized event leads to RequestSequence, which registers the handlers before
 * the first loads. Show calls act on an ad that is loaded; when an interstitial, rewarded video or
 * app-open ad is missing they may schedule a load, but show nothing themselves. A capping pause
 * holds interstitials back, and one stored callback carries the reward from ShowRewardedVideo to
 * RewardAfter.
 */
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
using ads_switch::AdsAllowed;
using ads_switch::On;
using ads_switch::Online;
using sdk::max::AdInfo;
using sdk::max::ErrorInfo;
using sdk::max::MaxSdk;
using sdk::max::MaxSdkCallbacks;

namespace {

// Needs a current engine, so it is for use while the game runs.
double Now() {
  return engine::Engine::Current().realTime();
}

}  // namespace

// Null when nothing is registered or when the registered component is of another class.
MaxMediationManager* MaxMediationManager::Instance() {
  return dynamic_cast<MaxMediationManager*>(MaxMediationInterface::Instance());
}

void MaxMediationManager::Awake() {
  if (Claim()) onRewardedVideoAdsCompleteAction = nullptr;  // a new run starts with nothing pending
}

// A copy that lost its claim in Awake is not the registered one, so it never starts the sequence.
void MaxMediationManager::Start() {
  if (IsRegistered()) StartRoutine(StartUp(), "StartUp");
}

void MaxMediationManager::OnDestroy() {
  Unregister();
}

// The max ids and the plain ids are separate: the configuration fills the first, and requests use
// the second. Live units leave mrecAdUnitId alone because the configuration writes straight into
// it, while test units overwrite it with the test banner's id. The configuration must have copied
// its values before this runs.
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

// Takes 2 seconds at best and 7 at worst: 3 more if analytics has neither become ready nor failed,
// and 2 more if remote config had to be started here.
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

// Can be called again after an early return: when the device was offline, the configuration's
// connectivity loop calls it later, as long as isMaxSdkInitialized is still false. The listener is
// added before InitializeSdk so that the initialized event cannot be missed.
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

// Handlers come first so that no load can answer before someone listens. The loads are then spaced
// out by short waits rather than sent together. The remote switches are read at the end, and
// without remote config both settings keep their earlier values.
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
    // An app-open ad on return is MAX's job only if it is allowed on resume, app-open ads are on
    // at all and AdMob has not been given them.
    useAppOpenOnResume =
        On(P::ShowAppOpenOnResume) && !On(P::useAppOpenAdmob) && On(P::ShowAppOpenAd);
    // The switch can only turn the reset off; when it is on, the existing setting stands.
    if (!On(P::ResetCappingTimeAfterVideoAd)) resetCappingTimeAfterVideoAd = false;
  }
}

// The flag makes a second call harmless; without it each event would be handled twice.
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

// Only an Idle banner is created. One that was hidden is back at IsLoaded and is simply shown
// again, and a call while it is showing changes nothing. A new banner is shown straight after its
// creation without waiting for the load, so its state passes from IsLoading to IsShowing within
// this call.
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

// The strip is switched off whatever the state, but the SDK is told only if the banner was
// showing. IsLoaded then lets the next request reuse the same view.
void MaxMediationManager::HideBanner() {
  Background(false);
  Log::Info(std::string("MaxHideCall") + ToString(BannerViewState));
  if (BannerViewState != AdViewState::IsShowing) return;
  BannerViewState = AdViewState::IsLoaded;
  MaxSdk::HideBanner(BannerId);
}

// ---- the rectangle ----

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

// The banner is hidden first, so the two do not share the screen. From Idle this only begins a
// load, and the state check below then ends the call with nothing shown.
void MaxMediationManager::ShowMRec() {
  Tovra_AdsManager::HideBanner();
  // Cancels a hide that was asked for during loading, since the latest wish is to show.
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
    // There is nothing to hide yet, so the wish is kept in a flag while the load is under way.
    forceHideAdp = true;
  }
}

// ---- interstitial ----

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
  // LoadInterstitial acts only on Idle, so the state is reset here to let a fresh request through.
  InterstitialViewState = AdViewState::Idle;
  LoadInterstitial();
}

void MaxMediationManager::LoadInterstitial() {
  if (Online() && InterstitialViewState == AdViewState::Idle)
    MaxSdk::LoadInterstitial(InterstitialId);
}

// All three must agree: the state kept here, the SDK's own answer and the capping gate, which is
// false during a pause.
bool MaxMediationManager::IsInterstitialAvailable() {
  return InterstitialViewState == AdViewState::IsLoaded &&
         MaxSdk::IsInterstitialReady(InterstitialId) && isInterstitialShow;
}

// Does nothing during a capping pause. From Idle it schedules a load for a later call to use; the
// ad is not shown when that load finishes.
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
  // Keeps the earliest end. With a CappingTime of 30, a pause begun at 100 ends at 130; another
  // begun at 110 would end at 140, so 130 stays, and the first routine to wake reopens the gate
  // for both.
  if (isInterstitialShow || ends < cappingUntil_) cappingUntil_ = ends;
  isInterstitialShow = false;
  co_await engine::RealSeconds(CappingTime);
  isInterstitialShow = true;
  cappingUntil_ = 0;
}

// For that pause the answer at 118 is 12. The maximum keeps it from going below zero when the
// routine wakes a little late.
double MaxMediationManager::cappingSecondsLeft() const {
  if (isInterstitialShow) return 0;
  return std::max(0.0, cappingUntil_ - Now());
}

// ---- rewarded video ----

engine::Routine MaxMediationManager::RewardAfter() {
  co_await engine::RealSeconds(delay_0_2);
  if (!onRewardedVideoAdsCompleteAction) co_return;
  // Emptied first: the reward may ask for the next video at once.
  auto reward = std::move(onRewardedVideoAdsCompleteAction);
  // A moved-from function is left in an unspecified state, so it is emptied explicitly.
  onRewardedVideoAdsCompleteAction = nullptr;
  reward();
}

// The half-second wait leaves time for a RewardAfter that finishes sooner to take the callback;
// one that wakes later finds it empty.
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

// Checks for itself that the state is Idle, because the delayed call from ShowRewardedVideo comes
// here without passing through RequestRewardedVideo.
void MaxMediationManager::LoadRewardedAd() {
  if (!Online() || rewardedVideoloadFailed || !AdsAllowed()) return;
  if (RewardedViewState != AdViewState::Idle) return;
  MaxSdk::LoadRewardedAd(RewardedId);
  Log::Info("LoadMaxVideo");
}

bool MaxMediationManager::IsRewardedVideoAvailable() {
  return RewardedViewState == AdViewState::IsLoaded && MaxSdk::IsRewardedAdReady(RewardedId);
}

// Offline it returns before touching the stored callback. Otherwise the callback is stored before
// the ad is shown, so that it is in place when the reward is due, and it replaces any earlier one.
// The other two callbacks are not used. With no video ready, a load is scheduled 0.3 seconds
// later.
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
  // The configuration's foreground handler needs this flag from at least one manager before it
  // shows an ad.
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

// Asks the SDK rather than AppOpenViewState, so the answer does not depend on the state kept here.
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

// The arguments are taken by value because the routine outlives the call that started it;
// references could dangle after the wait.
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
  // The ad's details are read again by unit id after the wait, not passed in by the caller.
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

// Gives the states kept here next to the SDK's own readiness answers, so a disagreement between
// the two can be seen.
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
