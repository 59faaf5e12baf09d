/*
 * Takes AdMob ads from request to close, with a view state per format that loaders, show calls and
 * SDK callbacks move between Idle, IsLoading, IsLoaded and IsShowing. Start runs StartUp, which
 * picks the unit ids and gives other services time before the SDK is initialised; RequestSequence
 * then preloads the app-open ad and the rewarded interstitial, while banners load when first asked
 * for. The rewarded interstitial's outcome goes through two static action slots, emptied by
 * whichever of Completion and SkipAfter gets there first. Callbacks that touch the manager hold a
 * Ref and test it, since an answer can arrive after the manager is gone.
 */
#include "game/services/ads/AdmobAdsManager.h"

#include "engine/core/Find.h"
#include "engine/platform/Log.h"
#include "game/services/ads/RemoteSwitch.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AttributionService.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/remote_config/RemoteConfigManager.h"

using engine::Log;
using P = AD_Placeholders;
using ads_switch::On;
using ads_switch::Online;
namespace admob = sdk::admob;

// The cast gives nullptr both when nothing is registered and when the registered manager is of
// another type.
AdmobAdsManager* AdmobAdsManager::Instance() {
  return dynamic_cast<AdmobAdsManager*>(AdmobAdsInterface::Instance());
}

// The slots are static and outlive any one manager. A copy whose Claim fails must leave them
// alone, or it would wipe the actions of the manager already registered.
void AdmobAdsManager::Awake() {
  if (Claim()) ClearSlots();  // a new run starts with nothing pending
}

// A copy that lost the claim must not run StartUp, or the SDK would be initialised once more for
// it.
void AdmobAdsManager::Start() {
  if (IsRegistered()) StartRoutine(StartUp(), "StartUp");
}

void AdmobAdsManager::OnDestroy() {
  Unregister();
}

void AdmobAdsManager::ClearSlots() {
  onRewardedInterstitialCompleteAction = nullptr;
  onRewardedInterstitialSkipAction = nullptr;
}

// Defers one of two loads, chosen by comparing the name: "LoadAppOpenAd" loads the app-open ad,
// and any other text falls through to the rewarded interstitial. A third method would need its own
// branch.
void AdmobAdsManager::InvokeByName(const char* name, double seconds) {
  engine::Ref<AdmobAdsManager> self(this);
  const std::string which = name;
  Invoke(
      which,
      [self, which] {
        if (!self) return;
        if (which == "LoadAppOpenAd")
          self->LoadAppOpenAd();
        else
          self->RequestAdmobRewardedInterstitial();
      },
      static_cast<float>(seconds));
}

// Live ids are copied from the configured fields, so those must be filled in before StartUp calls
// this. Any other AdsType gets the SDK's test units, with both banners sharing one. The leading ::
// is needed because the member AdsType hides the enum of the same name.
void AdmobAdsManager::SetAdIds() {
  if (AdsType == ::AdsType::LiveAds) {
    bannerId = admobBannerId;
    adaptiveId = admobAdaptiveId;
    rewardedInterstitialId = admobRewardedInterstitialId;
    openAppAdsId = admobAppOpenId;
    return;
  }
  bannerId = adaptiveId = admob::MobileAds::kTestBannerUnit;
  openAppAdsId = admob::MobileAds::kTestAppOpenUnit;
  rewardedInterstitialId = admob::MobileAds::kTestRewardedInterstitialUnit;
}

// Waits in steps of 3 real seconds: one in every case, another if analytics is neither ready nor
// failed, a third if the remote manager is present but not initialised. InitializeAds is thus
// reached about 3 to 9 seconds after Start.
engine::Routine AdmobAdsManager::StartUp() {
  SetAdIds();
  co_await engine::RealSeconds(3);
  if (!FirebaseAnalytics::isReady && !FirebaseAnalytics::resolutionFailed)
    co_await engine::RealSeconds(3);
  RemoteConfigManager* rc = ads_switch::Remote();
  if (rc && !rc->isInitialized) {
    co_await engine::RealSeconds(3);
    // Looked up again because the manager found before the wait may be gone by now.
    if (RemoteConfigManager* again = ads_switch::Remote()) again->InitializeAfterInternet();
  }
  InitializeAds();
}

void AdmobAdsManager::InitializeAds() {
  // Nothing is initialised offline, without a remote manager or with HideAllAds on.
  // RequestAdmobAdsAfterInternet does not pass through these checks.
  if (!Online() || !ads_switch::Remote() || On(P::HideAllAds)) return;
  Initialize();
}

void AdmobAdsManager::RequestAdmobAdsAfterInternet() {
  Initialize();
}

void AdmobAdsManager::Initialize() {
  engine::Ref<AdmobAdsManager> self(this);
  // The preloads wait for the SDK's answer. A second Initialize runs the sequence again, but both
  // loads stop unless their view state is Idle.
  admob::MobileAds::Initialize([self](const admob::InitializationStatus&) {
    if (!self) return;
    Log::Info("Admob_Initialized");
    self->StartRoutine(self->RequestSequence(), "RequestSequence");
    self->isAdmobInitialized = true;
  });
}

// Spaces the loads out: the app-open ad 0.6 s after initialisation, the rewarded interstitial at
// 1.2 s. useAppOpenOnResume needs all three switches on, and keeps its earlier value when there is
// no remote manager.
engine::Routine AdmobAdsManager::RequestSequence() {
  co_await engine::Seconds(delay_0_6);
  RequestAdmobOpenAppAd();
  co_await engine::Seconds(delay_0_6);
  RequestAdmobRewardedInterstitial();
  if (ads_switch::Remote())
    useAppOpenOnResume =
        On(P::ShowAppOpenOnResume) && On(P::useAppOpenAdmob) && On(P::ShowAppOpenAd);
}

// ---- standard banner ----

void AdmobAdsManager::Background(bool on) {
  if (simpleBanner) simpleBanner->SetActive(on);
}

void AdmobAdsManager::RequestAndShowAdmobBanner() {
  if (!Online()) return;
  if (bannerId.empty()) {
    Log::Info("Admob_banner_Id_Not_Found");
    return;
  }
  if (!useBannerAd) {
    Log::Info("Not_Use_banner_Ad");
    return;
  }
  // A request made while IsLoading needs no action, as the loaded callback marks the banner as
  // showing by itself.
  if (admobBannerViewState == AdsViewState::Idle)
    LoadBanner();
  else if (admobBannerViewState == AdsViewState::IsLoaded)
    ShowBanner();
}

void AdmobAdsManager::LoadBanner() {
  admobBannerViewState = AdsViewState::IsLoading;
  // An existing view answers with its next notification.
  if (admobBannerView) return;
  admobBannerView =
      std::make_shared<admob::BannerView>(bannerId, admob::AdSize::Banner(), bannerPosition);
  engine::Ref<AdmobAdsManager> self(this);
  admob::BannerView& v = *admobBannerView;
  // The callbacks are set before LoadAd, so no answer can come before they are in place. A loaded
  // banner counts as showing at once, without a ShowBanner call, which is why the background is
  // switched on here.
  v.OnBannerAdLoaded = [self] {
    if (!self) return;
    self->admobBannerViewState = AdsViewState::IsShowing;
    self->Background(true);
  };
  v.OnBannerAdLoadFailed = [self](const admob::LoadAdError&) {
    if (!self) return;
    self->admobBannerViewState = AdsViewState::Idle;
    self->Background(false);
  };
  v.OnAdFullScreenContentOpened = [self] {
    if (self) self->admobBannerViewState = AdsViewState::IsShowing;
  };
  v.OnAdFullScreenContentClosed = [self] {
    if (!self) return;
    self->admobBannerViewState = AdsViewState::Idle;
    self->Background(false);
  };
  v.OnAdPaid = [self](const admob::AdValue& value) {
    if (self) self->SendPaidEvent(value);
  };
  v.LoadAd(admob::AdRequest{});
}

void AdmobAdsManager::ShowBanner() {
  admobBannerViewState = AdsViewState::IsShowing;
  if (admobBannerView) admobBannerView->Show();
  Background(true);
  Log::Info("admobBannerShowing");
}

// The background goes off whatever the state. A showing banner drops to IsLoaded and keeps its
// view, so the next request brings it back through ShowBanner without a new load.
void AdmobAdsManager::HideAdmobBanner() {
  Background(false);
  if (admobBannerViewState != AdsViewState::IsShowing) return;
  admobBannerViewState = AdsViewState::IsLoaded;
  if (admobBannerView) admobBannerView->Hide();
}

// ---- adaptive banner ----

void AdmobAdsManager::RequestAndShowAdaptiveBanner() {
  if (!Online()) return;
  if (admobAdaptiveId.empty() && adaptiveId.empty()) {
    Log::Info("Admob_admobAdaptive_Id_Not_Found");
    return;
  }
  if (!useAdaptiveAd) {
    Log::Info("Not_Use_useAdaptive_Ad");
    return;
  }
  if (admobAdaptiveViewState == AdsViewState::Idle)
    LoadAdaptive();
  else if (admobAdaptiveViewState == AdsViewState::IsLoaded)
    ShowAdaptiveBanner();
}

void AdmobAdsManager::LoadAdaptive() {
  if (adaptiveBannerView) return;
  Log::Info("new Adaptive");
  adaptiveBannerView = std::make_shared<admob::BannerView>(adaptiveId, admob::AdSize{300, 250},
                                                           adaptiveBannerPosition);
  admobAdaptiveViewState = AdsViewState::IsLoading;
  engine::Ref<AdmobAdsManager> self(this);
  admob::BannerView& v = *adaptiveBannerView;
  v.OnBannerAdLoaded = [self] {
    if (!self) return;
    Tovra_AdsManager::HideBanner();
    self->admobAdaptiveViewState = AdsViewState::IsShowing;
    // HideAdaptiveBanner cannot hide an ad that is still loading, so it leaves this flag. The hide
    // is carried out here, and the ad stays IsLoaded for a later ShowAdaptiveBanner, which clears
    // the flag.
    if (self->forceHideAdaptive) {
      self->admobAdaptiveViewState = AdsViewState::IsLoaded;
      self->adaptiveBannerView->Hide();
    }
  };
  v.OnBannerAdLoadFailed = [self](const admob::LoadAdError&) {
    if (self) self->admobAdaptiveViewState = AdsViewState::Idle;
  };
  v.OnAdFullScreenContentOpened = [self] {
    if (!self) return;
    self->admobAdaptiveViewState = AdsViewState::IsShowing;
    Tovra_AdsManager::HideBanner();
    Log::Info("Adaptive Banner view full screen content opened.");
  };
  v.OnAdFullScreenContentClosed = [self] {
    if (self) self->admobAdaptiveViewState = AdsViewState::Idle;
  };
  v.OnAdPaid = [self](const admob::AdValue& value) {
    if (self) self->SendPaidEvent(value);
  };
  v.LoadAd(admob::AdRequest{});
}

// Cancels a hide left over from loading and takes down the standard banner, so the two are not up
// together. Without a view it falls back to a load, whose callback marks the ad as showing.
void AdmobAdsManager::ShowAdaptiveBanner() {
  Log::Info("ShowAdaptive");
  forceHideAdaptive = false;
  if (admobBannerViewState == AdsViewState::IsShowing) HideAdmobBanner();
  if (!adaptiveBannerView) return LoadAdaptive();
  admobAdaptiveViewState = AdsViewState::IsShowing;
  adaptiveBannerView->Show();
  Log::Info("admobAdaptiveShowing");
}

// A showing ad is hidden but kept as IsLoaded; one still loading is flagged for the loaded
// callback to hide. Any other state is left as it is.
void AdmobAdsManager::HideAdaptiveBanner() {
  Log::Info(std::string("HideAdaptive") + ToString(admobAdaptiveViewState));
  if (admobAdaptiveViewState == AdsViewState::IsShowing) {
    admobAdaptiveViewState = AdsViewState::IsLoaded;
    if (adaptiveBannerView) adaptiveBannerView->Hide();
  } else if (admobAdaptiveViewState == AdsViewState::IsLoading) {
    forceHideAdaptive = true;
  }
}

// ---- app-open ----

void AdmobAdsManager::RequestAdmobOpenAppAd() {
  if (!Online() || appOpenFailedToLoad) return;
  if (admobAppOpenId.empty() && openAppAdsId.empty()) {
    Log::Info("Admob_AppOpen_Id_Not_Found");
    return;
  }
  if (!useAppOpenAd) {
    Log::Info("Not_Use_AppOpenAd_Ad");
    return;
  }
  // LoadAppOpenAd tests only the view state, so these switches govern this route alone, not the
  // delayed loads that InvokeByName sends there directly.
  if (On(P::ShowAppOpenAd) && On(P::useAppOpenAdmob) && ads_switch::Remote() && !On(P::HideAllAds))
    LoadAppOpenAd();
}

// Leaving Idle before the SDK call keeps a second request from starting a parallel load. An
// app-open ad can be shown only once, so the old one is destroyed and a fresh one fetched.
void AdmobAdsManager::LoadAppOpenAd() {
  if (admobOpenAppViewState != AdsViewState::Idle) return;
  appOpenFlagAdmob = true;
  admobOpenAppViewState = AdsViewState::IsLoading;
  if (admobOpenAppView) admobOpenAppView->Destroy();
  admobOpenAppView.reset();
  Log::Info("Loading the app open ad.");
  engine::Ref<AdmobAdsManager> self(this);
  admob::AppOpenAd::Load(
      openAppAdsId, admob::AdRequest{},
      [self](std::shared_ptr<admob::AppOpenAd> ad, std::optional<admob::LoadAdError> error) {
        if (!self) return;
        if (ad && !error) {
          Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
          self->admobOpenAppViewState = AdsViewState::IsLoaded;
          // The handle must be stored before AttachAppOpen, which reaches the ad through
          // admobOpenAppView.
          self->admobOpenAppView = std::move(ad);
          self->AttachAppOpen();
          return;
        }
        Log::Info("app open ad failed to load an ad with error : " +
                  (error ? error->ToString() : std::string("no ad")));
        // Idle lets a later request try again. Failures add up and a success does not reset them:
        // counts 1 to 3 change nothing, and the fourth sets the flag because 4 > 3.
        self->admobOpenAppViewState = AdsViewState::Idle;
        if (++self->appOpenFailedCount > 3) {
          self->appOpenFailedToLoad = true;
          Log::Info("admobAppOpenFailedToloadThreeTimes");
        }
      });
}

void AdmobAdsManager::AttachAppOpen() {
  engine::Ref<AdmobAdsManager> self(this);
  admob::AppOpenAd& ad = *admobOpenAppView;
  ad.OnAdPaid = [self](const admob::AdValue& value) {
    if (self) self->SendPaidEvent(value);
  };
  ad.OnAdImpressionRecorded = [] { Log::Info("App open ad recorded an impression."); };
  ad.OnAdClicked = [] { Log::Info("App open ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [self] {
    if (self) self->admobOpenAppViewState = AdsViewState::IsShowing;
    Log::Info("App open ad full screen content opened.");
  };
  ad.OnAdFullScreenContentClosed = [self] {
    if (!self) return;
    // Idle has to be set before the reload, as LoadAppOpenAd returns in any other state. The
    // reload, 2 seconds later, and the return of the banner happen only with useAppOpenOnResume
    // on.
    self->admobOpenAppViewState = AdsViewState::Idle;
    Log::Info("App open ad full screen content closed.");
    if (!self->useAppOpenOnResume) return;
    self->InvokeByName("LoadAppOpenAd", 2);
    Tovra_AdsManager::ShowBanner();
  };
  // Back to IsLoaded with the handle kept, so the next ShowOpenAppAdIfAvailable tries the same ad
  // again.
  ad.OnAdFullScreenContentFailed = [self](const admob::AdError& error) {
    if (self) self->admobOpenAppViewState = AdsViewState::IsLoaded;
    Log::Info("App open ad failed to open full screen content with error : " + error.ToString());
  };
}

// With no ad ready, this call shows nothing: it queues a load 0.2 s ahead, and the ad that arrives
// waits as IsLoaded for another call.
void AdmobAdsManager::ShowOpenAppAdIfAvailable() {
  if (admobOpenAppViewState != AdsViewState::IsLoaded || !admobOpenAppView) {
    InvokeByName("LoadAppOpenAd", delay_0_2);
    return;
  }
  Tovra_AdsManager::HideBanner();
  Tovra_AdsManager::HideAdaptiveBanner();
  admobOpenAppView->Show();
  Log::Info("admobAppOpenShowing");
}

// ---- rewarded interstitial ----

void AdmobAdsManager::RequestAdmobRewardedInterstitial() {
  if (!Online()) return;
  if (rewardedInterstitialId.empty()) {
    Log::Info("Admob_rewardedInterstitial_Id_Not_Found");
    return;
  }
  if (!useRewardedInterstitialAd) {
    Log::Info("Not_Use_RewardedInterstitial_Ad");
    return;
  }
  // Only Idle goes on, so a repeated request cannot destroy an ad that is loading, ready or
  // showing.
  if (rewardedInterstitialViewState != AdsViewState::Idle) return;
  if (rewardedInterstitialView) rewardedInterstitialView->Destroy();
  rewardedInterstitialView.reset();
  rewardedInterstitialViewState = AdsViewState::IsLoading;
  engine::Ref<AdmobAdsManager> self(this);
  admob::RewardedInterstitialAd::Load(rewardedInterstitialId, admob::AdRequest{},
                                      [self](std::shared_ptr<admob::RewardedInterstitialAd> ad,
                                             std::optional<admob::LoadAdError> error) {
                                        if (!self) return;
                                        if (ad && !error) {
                                          self->rewardedInterstitialView = std::move(ad);
                                          self->AttachRewardedInterstitial();
                                          self->rewardedInterstitialViewState =
                                              AdsViewState::IsLoaded;
                                          return;
                                        }
                                        // A failed load also runs a pending skip action, 0.2 s
                                        // later. Testing for exactly 4 sets the flag and logs
                                        // once, at the fourth failure, though the count keeps
                                        // rising.
                                        self->rewardedInterstitialViewState = AdsViewState::Idle;
                                        self->StartRoutine(self->SkipAfter(delay_0_2));
                                        if (++self->rewardedInterFailedCount == 4) {
                                          self->rewardedInterLoadFailed = true;
                                          Log::Info("admobRewardedInterFailedToloadThreeTimes");
                                        }
                                      });
}

void AdmobAdsManager::AttachRewardedInterstitial() {
  engine::Ref<AdmobAdsManager> self(this);
  admob::RewardedInterstitialAd& ad = *rewardedInterstitialView;
  ad.OnAdFullScreenContentOpened = [self] {
    if (self) self->rewardedInterstitialViewState = AdsViewState::IsShowing;
    Tovra_AdsManager::HideBanner();
    Tovra_AdsManager::HideAdaptiveBanner();
    Log::Info("Rewarded interstitial ad full screen content opened.");
  };
  ad.OnAdFullScreenContentClosed = [self] {
    if (!self) return;
    self->rewardedInterstitialViewState = AdsViewState::Idle;
    // SkipAfter waits 0.2 s and Completion 0.1 s, so a reward wins even when reported just after
    // the close. With the close at 0 and the reward at 0.05 s, Completion runs at about 0.15 s and
    // empties both slots, and SkipAfter finds nothing at 0.2 s.
    if (onRewardedInterstitialSkipAction) self->StartRoutine(self->SkipAfter(delay_0_2));
    if (self->showAdaptiveBannerAfterRewardedInter) {
      Tovra_AdsManager::ShowAdaptiveBanner();
      self->showAdaptiveBannerAfterRewardedInter = false;
    } else {
      Tovra_AdsManager::ShowBanner();
    }
    Log::Info("Rewarded interstitial ad full screen content closed.");
  };
  // A show that fails counts as skipped: the skip action runs after 0.2 s, and the ad is marked
  // IsLoaded for another try.
  ad.OnAdFullScreenContentFailed = [self](const admob::AdError&) {
    if (!self) return;
    self->rewardedInterstitialViewState = AdsViewState::IsLoaded;
    self->StartRoutine(self->SkipAfter(delay_0_2));
  };
  ad.OnAdPaid = [self](const admob::AdValue& value) {
    if (self) self->SendPaidEvent(value);
  };
}

void AdmobAdsManager::ShowRewardedInterstitialAd(std::function<void()> RewardFuction,
                                                 std::function<void()> skipFunction) {
  if (!Online()) return;
  // Without a loaded ad neither action is stored or called; only a load is queued. Callers that
  // depend on an answer must check availability first.
  if (rewardedInterstitialViewState != AdsViewState::IsLoaded || !rewardedInterstitialView) {
    InvokeByName("RequestAdmobRewardedInterstitial", delay_0_2);
    return;
  }
  ClearSlots();
  onRewardedInterstitialCompleteAction = std::move(RewardFuction);
  onRewardedInterstitialSkipAction = std::move(skipFunction);
  // Set here and not left to the opened callback, so a second call in between fails the IsLoaded
  // test and cannot overwrite the slots.
  rewardedInterstitialViewState = AdsViewState::IsShowing;
  engine::Ref<AdmobAdsManager> self(this);
  rewardedInterstitialView->Show([self](const admob::Reward&) {
    if (self && onRewardedInterstitialCompleteAction) self->StartRoutine(self->Completion());
  });
}

// Leaves the action slots alone and passes an empty reward callback, so Completion does not run.
// Once rewardedInterLoadFailed is set, it neither shows nor loads.
void AdmobAdsManager::ShowRewardedInterstitialAd() {
  if (!Online() || rewardedInterLoadFailed) return;
  if (rewardedInterstitialViewState == AdsViewState::IsLoaded && rewardedInterstitialView)
    rewardedInterstitialView->Show({});
  else
    RequestAdmobRewardedInterstitial();
}

void AdmobAdsManager::FailedToLoadRewardedIntersitial() {
  StartRoutine(SkipAfter(delay_0_2));
}

engine::Routine AdmobAdsManager::Completion() {
  co_await engine::RealSeconds(0.1);
  if (onRewardedInterstitialCompleteAction) {
    // Moving the action out and clearing both slots before the call makes the reward run once and
    // cancels its skip action. The local keeps the function alive while it runs.
    auto reward = std::move(onRewardedInterstitialCompleteAction);
    ClearSlots();
    reward();
  }
  // Idle must be in place before the request due in 0.5 s, which loads from no other state.
  rewardedInterstitialViewState = AdsViewState::Idle;
  InvokeByName("RequestAdmobRewardedInterstitial", 0.5);
  StartRoutine(Clearing());
}

// The common ending of a failed load, a failed show and a close without a reward. The slot is
// tested after the wait, because Completion may have emptied it meanwhile.
engine::Routine AdmobAdsManager::SkipAfter(double seconds) {
  co_await engine::RealSeconds(seconds);
  if (onRewardedInterstitialSkipAction) {
    auto skip = std::move(onRewardedInterstitialSkipAction);
    ClearSlots();
    skip();
  }
  StartRoutine(Clearing());
}

// Empties the slots once more 0.2 s after either ending, so an action left behind is not kept for
// the next ad.
engine::Routine AdmobAdsManager::Clearing() {
  co_await engine::RealSeconds(delay_0_2);
  ClearSlots();
}

// ---- revenue ----

void AdmobAdsManager::SendPaidEvent(const admob::AdValue& value) {
  StartRoutine(PaidReport(value));
}

// The value is taken by copy because the routine goes on after the SDK's callback has returned.
// AdMob gives amounts in millionths of the currency unit: a Value of 2500 is reported as 0.0025.
engine::Routine AdmobAdsManager::PaidReport(admob::AdValue value) {
  co_await engine::Seconds(delay_0_6);
  sdk::AdRevenue r;
  r.source = "admob_sdk";
  // Single precision, as the attribution SDK takes it.
  r.revenue = static_cast<float>(value.Value) / 1000000.0f;
  r.currency = value.CurrencyCode;
  sdk::AttributionService::TrackAdRevenue(r);
}

nlohmann::ordered_json AdmobAdsManager::Dump() const {
  nlohmann::ordered_json j;
  j["adType"] = ToString(AdsType);
  j["isAdmobInitialized"] = isAdmobInitialized;
  j["banner"] = ToString(admobBannerViewState);
  j["adaptive"] = ToString(admobAdaptiveViewState);
  j["appOpen"] = ToString(admobOpenAppViewState);
  j["rewardedInterstitial"] = ToString(rewardedInterstitialViewState);
  // An empty std::function converts to false, so this tells whether an action is waiting without
  // running it.
  j["rewardPending"] = static_cast<bool>(onRewardedInterstitialCompleteAction);
  j["skipPending"] = static_cast<bool>(onRewardedInterstitialSkipAction);
  j["appOpenFailedCount"] = appOpenFailedCount;
  j["rewardedInterFailedCount"] = rewardedInterFailedCount;
  j["appOpenFlagAdmob"] = appOpenFlagAdmob;
  j["useAppOpenOnResume"] = useAppOpenOnResume;
  return j;
}
