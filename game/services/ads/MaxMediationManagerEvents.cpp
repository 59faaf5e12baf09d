// The mediation manager's answers to the SDK's notifications, one set per
// format, registered once the SDK is up.
#include "engine/platform/Log.h"
#include "game/services/ads/MaxMediationManager.h"
#include "game/services/ads/RemoteSwitch.h"
#include "game/services/ads/Tovra_AdsManager.h"

using engine::Log;
using P = AD_Placeholders;
using ads_switch::AdsAllowed;
using ads_switch::On;
using sdk::max::AdInfo;
using sdk::max::ErrorInfo;
using sdk::max::MaxSdk;
using sdk::max::MaxSdkCallbacks;

namespace {}  // namespace

// Every listener holds a Ref to the manager and tests it before use, so a notification that
// arrives after the manager is gone does nothing. An early return leaves the banner format with no
// listeners from this call.
void MaxMediationManager::RegisterBanner() {
  if (!useBannerAd) {
    Log::Info("Not_Use_Banner_Ad");
    return;
  }
  // These switches are read once, when the listeners are attached. The listeners do not read them
  // again, so a later change of a switch does not detach them.
  if (!On(P::BannerShow) || On(P::ShowAdmobBannerAd)) return;
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::Banner();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    // A banner hidden while it loaded stays hidden.
    if (!self || self->BannerViewState == AdViewState::IsLoaded) return;
    // A finished load counts as on screen at once, so the state goes straight to IsShowing and the
    // background comes on with it.
    self->BannerViewState = AdViewState::IsShowing;
    self->Background(true);
  });
  e.OnAdLoadFailedEvent.AddListener([self](const std::string&, const ErrorInfo&) {
    if (!self) return;
    // A failed load takes the background away too; otherwise it could stay up with no banner in
    // front of it.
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

void MaxMediationManager::RegisterMRec() {
  if (!useAdaptiveAd) {
    Log::Info("Not_Use_Adaptive_Ad");
    return;
  }
  // AdsAllowed is false both when HideAllAds is on and when there is no remote configuration. The
  // rectangle's listeners therefore need a configuration that turns AdaptiveBanner on and leaves
  // the AdMob variant off.
  if (!On(P::AdaptiveBanner) || On(P::ShowAdmobAdaptivceAd) || !AdsAllowed()) return;
  engine::Ref<MaxMediationManager> self(this);
  sdk::max::AdEvents& e = MaxSdkCallbacks::MRec();
  e.OnAdLoadedEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    // Unlike the banner, a loaded rectangle is marked IsLoaded, not IsShowing. If forceHideAdp is
    // set by the time the load ends, the view is hidden again and the state stays IsLoaded.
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

void MaxMediationManager::RegisterInterstitial() {
  if (!useInterstitialAd) {
    Log::Info("Not_Use_Interstitial_Ad");
    return;
  }
  // The remote value is read once, here. Negative values become 0, so -5 gives no pause length,
  // and without a remote configuration CappingTime keeps the value it already had.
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
    // Going through the facade lets its switches pick which network's banner to hide; the hidden
    // handler below brings a banner back.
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
  // Closing the ad runs in order: mark the format Idle, restore a banner, start the capping pause,
  // then schedule the next load. ShowInterstitial set the two facade flags before the ad went up.
  // After an OnPause placement the adaptive banner follows, unless forceStopAdaptive was set while
  // the ad was open, which brings back the standard one.
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->InterstitialViewState = AdViewState::Idle;
    if (Tovra_AdsManager::ShowAdaptiveAfterInter && !Tovra_AdsManager::forceStopAdaptive)
      Tovra_AdsManager::ShowAdaptiveBanner();
    else
      Tovra_AdsManager::ShowBanner();
    // The pause starts at the close, not at the display, so time spent watching the ad does not
    // use it up.
    self->StartCapping();
    self->Invoke(
        "LoadInterstitial",
        [self] {
          // The manager can be destroyed during the 0.2 second delay, so the Ref is tested again
          // when the call fires.
          if (self) self->LoadInterstitial();
        },
        delay_0_2);
  });
}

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
    // The count goes up before the comparison, and equality makes the flag and the log happen
    // once, when it reaches 4. A fifth failure only raises the count.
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
  // Among these listeners only this one starts RewardAfter. Closing the video does not, so a close
  // without this notification grants nothing here.
  e.OnAdReceivedRewardEvent.AddListener(
      [self](const std::string&, const sdk::max::Reward&, const AdInfo&) {
        if (self) self->StartRoutine(self->RewardAfter());
      });
  e.OnAdDisplayFailedEvent.AddListener([self](const std::string&, const ErrorInfo&, const AdInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::IsLoaded;
    // The video never played, so the pending reward request goes to DiscardRewardAfter instead of
    // RewardAfter.
    self->StartRoutine(self->DiscardRewardAfter());
  });
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->RewardedViewState = AdViewState::Idle;
    Tovra_AdsManager::ShowBanner();
    // The next video is requested one second after the close, again with a fresh test of the Ref.
    self->Invoke(
        "LoadRewardedAd",
        [self] {
          if (self) self->LoadRewardedAd();
        },
        1);
    // A rewarded video can restart the interstitial pause as well, so the wait for the next
    // interstitial is then counted from the end of the video.
    if (self->resetCappingTimeAfterVideoAd) {
      self->StartCapping();
      Log::Info("resetCappingOnVideo");
    }
  });
}

void MaxMediationManager::RegisterAppOpen() {
  if (!useAppOpenAd) {
    Log::Info("Not_Use_AppOpen_Ad");
    return;
  }
  // Past the local useAppOpenAd setting, MAX app-open listeners need ShowAppOpenAd on, the AdMob
  // variant off and HideAllAds off. A missing configuration fails the first test.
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
    // Counted like the rewarded failures: appOpenLoadFailed is set when the count reaches 4, and
    // later failures do not log again.
    if (++self->appOpenFailedCount == 4) {
      self->appOpenLoadFailed = true;
      Log::Info("MaxAppOpenLoadedFailedThreeTimes");
    }
  });
  e.OnAdHiddenEvent.AddListener([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->AppOpenViewState = AdViewState::Idle;
    // Without useAppOpenOnResume the work ends with the Idle state. With it, a new ad is requested
    // two seconds later and the banner is asked for at once.
    if (!self->useAppOpenOnResume) return;
    self->Invoke(
        "LoadAppOpenAD",
        [self] {
          if (self) self->LoadAppOpenAD();
        },
        2);
    Tovra_AdsManager::ShowBanner();
  });
  // One listener serves both the click and the display, since either means the ad is on screen.
  auto showing = [self](const std::string&, const AdInfo&) {
    if (self) self->AppOpenViewState = AdViewState::IsShowing;
  };
  e.OnAdClickedEvent.AddListener(showing);
  e.OnAdDisplayedEvent.AddListener(showing);
  e.OnAdDisplayFailedEvent.AddListener([self](const std::string&, const ErrorInfo&, const AdInfo&) {
    if (self) self->AppOpenViewState = AdViewState::IsLoaded;
  });
}
