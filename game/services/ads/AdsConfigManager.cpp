/*
 * Hands the build's ad settings to the AdMob and MAX managers in Awake, then runs the timed work
 * that depends on them. Start leads to a routine that places the banner strip, subscribes to app
 * state changes and may show one app-open ad; OnAppStateChanged shows one on a return to the
 * foreground once its checks pass. CheckNetworkConnection starts a separate loop that holds the
 * no-internet panel up while offline, then starts remote config, MAX and AdMob in that order. Only
 * the copy that wins Claim does the Awake and Start work, and either manager may be null.
 */
#include "game/services/ads/AdsConfigManager.h"

#include "engine/core/Find.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/services/ads/AdmobAdsManager.h"
#include "game/services/ads/MaxMediationManager.h"
#include "game/services/ads/RemoteSwitch.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/remote_config/RemoteConfigManager.h"

using engine::KeyValueStore;
using engine::Log;
using P = AD_Placeholders;
using ads_switch::On;
namespace admob = sdk::admob;
namespace max = sdk::max;

namespace {

// Translates the shared banner setting into AdMob's own enum, where the two centred places are
// called plain Top and Bottom.
admob::AdPosition AdmobPosition(BannerPositions p) {
  switch (p) {
    case BannerPositions::TopCenter:
      return admob::AdPosition::Top;
    case BannerPositions::TopLeft:
      return admob::AdPosition::TopLeft;
    case BannerPositions::TopRight:
      return admob::AdPosition::TopRight;
    case BannerPositions::BottomCenter:
      return admob::AdPosition::Bottom;
    case BannerPositions::BottomLeft:
      return admob::AdPosition::BottomLeft;
    case BannerPositions::BottomRight:
      return admob::AdPosition::BottomRight;
  }
  // Reached only by a number outside the enum, such as a setting cast from 9; it falls back to the
  // top.
  return admob::AdPosition::Top;
}

// The same translation for MAX. The two SDK enums are unrelated types, so a new BannerPositions
// value needs a case in both functions.
max::BannerPosition MaxPosition(BannerPositions p) {
  switch (p) {
    case BannerPositions::TopCenter:
      return max::BannerPosition::TopCenter;
    case BannerPositions::TopLeft:
      return max::BannerPosition::TopLeft;
    case BannerPositions::TopRight:
      return max::BannerPosition::TopRight;
    case BannerPositions::BottomCenter:
      return max::BannerPosition::BottomCenter;
    case BannerPositions::BottomLeft:
      return max::BannerPosition::BottomLeft;
    case BannerPositions::BottomRight:
      return max::BannerPosition::BottomRight;
  }
  return max::BannerPosition::TopCenter;
}

}  // namespace

// The cast gives null when nothing is registered and also when the registered component is of
// another class, so callers must check the result.
AdsConfigManager* AdsConfigManager::Instance() {
  return dynamic_cast<AdsConfigManager*>(AdsConfigInterface::Instance());
}

// A copy that lost the claim is already being destroyed and must not write its settings into the
// managers. For the winner the copying happens here rather than in Start, because
// MaxMediationManager picks its unit ids from these fields once its own start routine runs.
void AdsConfigManager::Awake() {
  SetupInstance();
  if (!isInstance_) return;
  SetupAdmobAdsManagerReference();
  SetupMaxMediationManagerReference();
}

void AdsConfigManager::SetupInstance() {
  isInstance_ = Claim();
  if (isInstance_) engine::DontDestroyOnLoad(gameObject());
}

// A reference that is already set wins; otherwise the manager is looked for on this same object.
// Formats are only ever switched on here: one that is off in this configuration leaves the
// manager's own flag and id as they were.
void AdsConfigManager::SetupAdmobAdsManagerReference() {
  if (!admobAdsManager) admobAdsManager = gameObject()->GetComponent<AdmobAdsManager>();
  AdmobAdsManager* m = admobAdsManager.get();
  if (!m) return;
  m->AdsType = adType;
  if (useAppOpenAd) {
    m->admobAppOpenId = admobAppOpenId;
    m->useAppOpenAd = true;
  }
  if (useBannerAd) {
    m->admobBannerId = admobBannerId;
    m->useBannerAd = true;
    m->bannerPosition = AdmobPosition(bannerPosition);
  }
  if (useAdaptiveAd) {
    m->admobAdaptiveId = admobAdaptiveId;
    m->useAdaptiveAd = true;
    m->adaptiveBannerPosition = AdmobPosition(adaptivePosition);
  }
  if (useRewardedInterstitialAd) {
    m->admobRewardedInterstitialId = admobRewardedInterstitialId;
    m->useRewardedInterstitialAd = true;
  }
}

// Follows the same rules as the AdMob copy, but also carries the SDK key and the two formats that
// go to MAX alone, interstitial and rewarded video. The adaptive setting becomes MAX's MRec unit.
void AdsConfigManager::SetupMaxMediationManagerReference() {
  if (!maxMediationManager) maxMediationManager = gameObject()->GetComponent<MaxMediationManager>();
  MaxMediationManager* m = maxMediationManager.get();
  if (!m) return;
  m->adType = adType;
  m->maxSdkKey = MaxSDKId;
  if (useAppOpenAd) {
    m->appOpenId = maxAppOpenId;
    m->useAppOpenAd = true;
  }
  if (useBannerAd) {
    m->useBannerAd = true;
    m->maxBannerId = maxBannerId;
    m->bannerPos = MaxPosition(bannerPosition);
  }
  if (useAdaptiveAd) {
    m->mrecAdUnitId = maxAdaptiveId;
    m->useAdaptiveAd = true;
    m->mRecPos = MaxPosition(adaptivePosition);
  }
  if (useInterstitialAd) {
    m->maxInterstitialId = maxInterstitialId;
    m->useInterstitialAd = true;
  }
  if (useRewardedVideoAd) {
    m->rewardedVideoId = maxRewardedVideoId;
    m->useRewardedVideoAd = true;
  }
}

void AdsConfigManager::Start() {
  if (!isInstance_) return;
  StartRoutine(StartRoutineSequence(), "StartRoutine");
}

// The notifier holds a callback made by this object, so it is taken back first. A handler id of 0
// means that none was added, as when the object dies before the routine gets that far.
void AdsConfigManager::OnDestroy() {
  if (appStateHandler_) admob::AppStateEventNotifier::RemoveAppStateChanged(appStateHandler_);
  appStateHandler_ = 0;
  Unregister();
}

// The waits add up: the strip is placed after 0.6 seconds and the foreground handler added at
// about 3.6, or 6.6 if analytics has neither become ready nor failed by then. The app-open ad at
// start follows 4.5 seconds later, at about 8.1 or 11.1.
engine::Routine AdsConfigManager::StartRoutineSequence() {
  co_await engine::Seconds(delay_0_6);
  SetupAdsPlacementBGs();
  co_await engine::RealSeconds(3);
  if (!FirebaseAnalytics::isReady && !FirebaseAnalytics::resolutionFailed)
    co_await engine::RealSeconds(3);
  if (showAppOpenOnResume) {
    // The callback can arrive at any later time, so it goes through a Ref and checks it instead of
    // using a bare this.
    engine::Ref<AdsConfigManager> self(this);
    appStateHandler_ = admob::AppStateEventNotifier::AddAppStateChanged([self](admob::AppState s) {
      if (self) self->OnAppStateChanged(s);
    });
  }
  if (showAppOpenOnStart) {
    co_await engine::RealSeconds(4.5);
    // A quick player may already be in an interstitial by now; a second
    // full-screen ad stacked over it would hide its close.
    if (!FullScreenAdShowing()) {
      Tovra_AdsManager::ShowAppOpen();
      Log::Info("AppOpenOnstart");
    }
  }
}

// Never an app-open over a full-screen ad the player is watching.
bool AdsConfigManager::FullScreenAdShowing() const {
  // Each network is asked only about the full-screen formats it is given here: rewarded
  // interstitial for AdMob, interstitial and rewarded video for MAX. A missing manager counts as
  // showing nothing.
  const AdmobAdsManager* admobManager = admobAdsManager.get();
  const MaxMediationManager* maxManager = maxMediationManager.get();
  if (admobManager && admobManager->rewardedInterstitialViewState == AdsViewState::IsShowing)
    return true;
  return maxManager && (maxManager->InterstitialViewState == AdsViewState::IsShowing ||
                        maxManager->RewardedViewState == AdsViewState::IsShowing);
}

void AdsConfigManager::SetupAdsPlacementBGs() {
  RemoteConfigManager* rc = ads_switch::Remote();
  if (!rc || !On(P::BannerShow) || !bannerBg) return;
  // The strip follows the app-open network's switch, not the banner's.
  if (On(P::useAppOpenAdmob)) {
    if (AdmobAdsManager* m = admobAdsManager.get()) m->simpleBanner = bannerBg.get();
  } else if (MaxMediationManager* m = maxMediationManager.get()) {
    m->simpleBannerBG = bannerBg.get();
  }
  KeyValueStore::SetInt("VersionForUpdate", rc->GetRemoteConfigIntegerValue(P::VersionForUpdate));
  KeyValueStore::SetInt("CanShowUpdateNotification", On(P::CanShowUpdateNotification) ? 1 : 0);
  // The conditional applies to the whole "or", so either switch alone stores 1 and only both being
  // off stores 0.
  KeyValueStore::SetInt(
      "CanShowInternetConnectionFailure",
      On(P::useNoInternetPopup) || On(P::CanShowInternetConnectionFailure) ? 1 : 0);
  KeyValueStore::Save();
}

// Every check must pass before anything becomes visible: an SDK is up, remote config exists and
// allows it, an ad is ready, a manager has its app-open flag set and no full-screen ad is on. The
// loading screen would otherwise cover the game with no ad behind it.
void AdsConfigManager::OnAppStateChanged(admob::AppState state) {
  if (state != admob::AppState::Foreground) return;
  AdmobAdsManager* admobManager = admobAdsManager.get();
  MaxMediationManager* maxManager = maxMediationManager.get();
  const bool sdkUp = (admobManager && admobManager->isAdmobInitialized) ||
                     (maxManager && maxManager->isMaxSdkInitialized);
  if (!sdkUp || !ads_switch::Remote() || !On(P::ShowAppOpenOnResume)) return;
  if (!Tovra_AdsManager::IsAppOpenReady()) return;
  if (!(admobManager && admobManager->appOpenFlagAdmob) &&
      !(maxManager && maxManager->appOpenFlagMax))
    return;
  if (FullScreenAdShowing()) return;
  if (appOpenForegroundLoadingScreen) appOpenForegroundLoadingScreen->SetActive(true);
  // The hiding is timed from here and does not wait for any word from the ad, so the screen comes
  // down even if the ad never opens.
  StartRoutine(HideLoadingScreen());
  Tovra_AdsManager::ShowAppOpen();
}

engine::Routine AdsConfigManager::HideLoadingScreen() {
  co_await engine::RealSeconds(kForegroundLoadingSeconds);
  // Checked again after the wait, since the object may have gone in those 3.5 seconds.
  if (appOpenForegroundLoadingScreen) appOpenForegroundLoadingScreen->SetActive(false);
}

void AdsConfigManager::EnableDisableNoInternetPopup(bool status) {
  if (noInternetPanel) noInternetPanel->SetActive(status);
}

// Needs both the remote switch and the build's own setting; with either off no loop starts, and so
// the late start of the services does not happen from here.
void AdsConfigManager::CheckNetworkConnection() {
  if (On(P::useNoInternetPopup) && useNoInternetPanel) StartRoutine(ConnectivityLoop());
}

// Polls every 0.6 seconds after a first wait of 0.2. If the connection returns one second in, the
// checks fall at 0.2, 0.8 and 1.4; the panel closes at 1.4, remote config starts at about 2.0, MAX
// at 2.6 and AdMob at 3.2. Remote config goes first because the ad switches are read from it. A
// device that is online from the start takes the same path without seeing the panel.
engine::Routine AdsConfigManager::ConnectivityLoop() {
  ++connectivityLoops_;
  co_await engine::Seconds(delay_0_2);
  while (!Tovra_AdsManager::IsInternetAvailable()) {
    EnableDisableNoInternetPopup(true);
    co_await engine::Seconds(delay_0_6);
  }
  EnableDisableNoInternetPopup(false);
  co_await engine::Seconds(delay_0_6);
  InitializedRemoteConfig();
  co_await engine::Seconds(delay_0_6);
  InitializedMaxMediation();
  co_await engine::Seconds(delay_0_6);
  InitializedAdmobAds();
  --connectivityLoops_;
}

// This and the two methods below skip a service that is missing or already initialized, so the
// loop can run again without starting one twice.
void AdsConfigManager::InitializedRemoteConfig() {
  if (RemoteConfigManager* rc = ads_switch::Remote(); rc && !rc->isInitialized)
    rc->InitializeAfterInternet();
}

void AdsConfigManager::InitializedMaxMediation() {
  if (MaxMediationManager* m = maxMediationManager.get(); m && !m->isMaxSdkInitialized)
    m->InitializeAds();
}

void AdsConfigManager::InitializedAdmobAds() {
  if (AdmobAdsManager* m = admobAdsManager.get(); m && !m->isAdmobInitialized)
    m->RequestAdmobAdsAfterInternet();
}

// Reads state without changing it. An object that is not set is reported as false, the same as one
// that is hidden.
nlohmann::ordered_json AdsConfigManager::Dump() const {
  nlohmann::ordered_json j;
  j["adType"] = ToString(adType);
  j["noInternetPanel"] = noInternetPanel && noInternetPanel->activeSelf();
  j["connectivityLoops"] = connectivityLoops_;
  j["foregroundHandler"] = appStateHandler_ != 0;
  j["loadingScreen"] =
      appOpenForegroundLoadingScreen && appOpenForegroundLoadingScreen->activeSelf();
  return j;
}
