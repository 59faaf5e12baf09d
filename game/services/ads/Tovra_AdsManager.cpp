/*
 * Decides, for every ad request the game makes, whether an ad may appear, and passes the permitted
 * ones to the AdMob or MAX manager. A banner, interstitial or app-open request first meets the
 * shared gate in Blocked, then its own remote switch, and then the check that a manager exists to
 * serve it. Showing one banner kind first hides the other, and an interstitial that cannot run may
 * give way to a banner. The outcome of a request goes into a short in-memory record that Dump and
 * RecentCalls read back. Besides that record, the state kept here is the last interstitial
 * placement and the two public flags about what follows an interstitial.
 */
#include "game/services/ads/Tovra_AdsManager.h"

#include <deque>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/services/ads/AdmobAdsInterface.h"
#include "game/services/ads/AdsConfigInterface.h"
#include "game/services/ads/MaxMediationInterface.h"
#include "game/services/analytics/EventNames.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/remote_config/RemoteConfigManager.h"
#include "game/state/SaveData.h"

using engine::Log;
using P = AD_Placeholders;

namespace {

constexpr std::size_t kCallsKept = 50;

// The placement of the last interstitial the facade put on screen.
std::string& LastPlacement() {
  // Function-local, so it is built on first use and does not depend on the order in which other
  // files' statics are initialised. It stays empty until an interstitial is shown.
  static std::string placement;
  return placement;
}

std::deque<Tovra_AdsManager::CallRecord>& Calls() {
  static std::deque<Tovra_AdsManager::CallRecord> calls;
  return calls;
}

// Appends first and trims from the front afterwards, which keeps the record oldest first: the 51st
// call pushes out the 1st. One request can use several entries, since ShowBanner also records the
// HideAdaptiveBanner it makes.
void Note(const char* call, const char* outcome, std::string detail) {
  auto& calls = Calls();
  calls.push_back({call, outcome, std::move(detail)});
  while (calls.size() > kCallsKept)
    calls.pop_front();
}
void Forwarded(const char* call, std::string to) {
  Note(call, "forwarded", std::move(to));
}
void Refused(const char* call, std::string why) {
  Note(call, "refused", std::move(why));
}

// Dereferences rc without a test, so each caller must rule out null first, either directly or
// through Blocked.
bool On(RemoteConfigManager* rc, P key) {
  return rc->GetRemoteConfigBoolValue(key);
}

// The gate in front of banners and app-open ads; empty when it lets through.
std::string Blocked(RemoteConfigManager* rc, bool testHideAll) {
  // The first reason that applies is the one recorded, so an offline player who owns remove-ads is
  // logged as offline. The null test has to stay ahead of On, which would dereference the pointer.
  // Interstitials pass through this gate too.
  if (!Tovra_AdsManager::IsInternetAvailable()) return "offline";
  if (Tovra_AdsManager::IsRemoveAds()) return "remove-ads owned";
  if (!rc) return "no remote configuration";
  if (testHideAll && On(rc, P::HideAllAds)) return "HideAllAds on";
  return {};
}

}  // namespace

bool Tovra_AdsManager::IsInternetAvailable() {
  // Any state other than NotReachable counts as online, whatever the kind of connection.
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Tovra_AdsManager::IsRemoveAds() {
  return SaveData::Instance().RemoveAds;
}

void Tovra_AdsManager::ShowBanner() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  // An empty reason means the gate is open, and it also proves rc is not null for the On calls
  // below. Refused returns void, so it can be recorded and returned in one statement.
  if (std::string why = Blocked(rc, true); !why.empty()) return Refused("ShowBanner", why);
  if (!On(rc, P::BannerShow)) {
    Log::Warning("No Banner Ads To Show");
    return Refused("ShowBanner", "BannerShow off");
  }
  // The two banner kinds never share the screen.
  HideAdaptiveBanner();
  // AdMob wins when both network switches are on. A missing AdMob manager ends the request here
  // and does not fall through to MAX; by then the adaptive banner has already been asked to hide.
  if (On(rc, P::ShowAdmobBannerAd)) {
    if (AdmobAdsInterface* admob = AdmobAdsInterface::Instance()) {
      admob->RequestAndShowAdmobBanner();
      return Forwarded("ShowBanner", "AdMob RequestAndShowAdmobBanner");
    }
    Log::Info("NO Banner Ads Or Instance Found");
    return Refused("ShowBanner", "no AdMob manager");
  }
  if (!On(rc, P::ShowMaxBannerAd)) {
    Log::Warning("NO Banner Ads Or Instance Found");
    return Refused("ShowBanner", "no banner network switched on");
  }
  if (MaxMediationInterface* max = MaxMediationInterface::Instance()) {
    max->RequestAndShowBanner();
    return Forwarded("ShowBanner", "MAX RequestAndShowBanner");
  }
  Refused("ShowBanner", "no MAX manager");
}

// Skips the connectivity and remove-ads tests that showing makes, so a banner can still be taken
// down offline or after remove-ads is bought.
void Tovra_AdsManager::HideBanner() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (!rc) return Refused("HideBanner", "no remote configuration");
  if (!On(rc, P::BannerShow)) {
    Log::Info("No Banner Ads to Hide");
    return Refused("HideBanner", "BannerShow off");
  }
  AdmobAdsInterface* admob = AdmobAdsInterface::Instance();
  // Switch and manager are tested together, so with the AdMob switch on but no AdMob manager the
  // hide still goes on to MAX.
  if (On(rc, P::ShowAdmobBannerAd) && admob) {
    admob->HideAdmobBanner();
    return Forwarded("HideBanner", "AdMob HideAdmobBanner");
  }
  // Whatever ShowMaxBannerAd says now: a banner shown before a switch
  // changed must still go away.
  if (MaxMediationInterface* max = MaxMediationInterface::Instance()) {
    max->HideBanner();
    return Forwarded("HideBanner", "MAX HideBanner");
  }
  Log::Info("NO Banner Ads to Hide Or Instance Found");
  Refused("HideBanner", "no manager");
}

void Tovra_AdsManager::ShowAdaptiveBanner() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (std::string why = Blocked(rc, true); !why.empty()) return Refused("ShowAdaptiveBanner", why);
  if (!On(rc, P::AdaptiveBanner)) {
    Log::Info("No Banner Ads To Show");
    return Refused("ShowAdaptiveBanner", "AdaptiveBanner off");
  }
  // Comes after the AdaptiveBanner test, so a request refused there leaves the standard banner up.
  // The hide methods never call a show method, which keeps the two show methods from calling each
  // other in a loop.
  HideBanner();
  if (On(rc, P::ShowAdmobAdaptivceAd)) {
    if (AdmobAdsInterface* admob = AdmobAdsInterface::Instance()) {
      admob->RequestAndShowAdaptiveBanner();
      return Forwarded("ShowAdaptiveBanner", "AdMob RequestAndShowAdaptiveBanner");
    }
    return Refused("ShowAdaptiveBanner", "no AdMob manager");
  }
  if (On(rc, P::ShowMaxMercAd)) {
    if (MaxMediationInterface* max = MaxMediationInterface::Instance()) {
      // On MAX the adaptive slot is filled by the MRec view, so HideAdaptiveBanner must hide that
      // same view.
      max->ShowMRec();
      return Forwarded("ShowAdaptiveBanner", "MAX ShowMRec");
    }
    return Refused("ShowAdaptiveBanner", "no MAX manager");
  }
  Log::Info("NO Banner Ads Or Instance Found");
  Refused("ShowAdaptiveBanner", "no adaptive network switched on");
}

// Also runs inside each ShowBanner that passes its own switch. With AdaptiveBanner off, a refused
// HideAdaptiveBanner entry just before the ShowBanner entry is therefore normal.
void Tovra_AdsManager::HideAdaptiveBanner() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (!rc) return Refused("HideAdaptiveBanner", "no remote configuration");
  if (!On(rc, P::AdaptiveBanner)) {
    Log::Info("No Banner Ads to Hide");
    return Refused("HideAdaptiveBanner", "AdaptiveBanner off");
  }
  if (On(rc, P::ShowAdmobAdaptivceAd)) {
    if (AdmobAdsInterface* admob = AdmobAdsInterface::Instance()) {
      admob->HideAdaptiveBanner();
      return Forwarded("HideAdaptiveBanner", "AdMob HideAdaptiveBanner");
    }
    return Refused("HideAdaptiveBanner", "no AdMob manager");
  }
  if (On(rc, P::ShowMaxMercAd)) {
    if (MaxMediationInterface* max = MaxMediationInterface::Instance()) {
      max->HideMRec();
      return Forwarded("HideAdaptiveBanner", "MAX HideMRec");
    }
    return Refused("HideAdaptiveBanner", "no MAX manager");
  }
  Log::Info("NO Banner Ads to Hide Or Instance Found");
  Refused("HideAdaptiveBanner", "no adaptive network switched on");
}

// The placement serves three purposes: its value is the remote switch to read, its text names the
// call in the record, and that same text builds the analytics event name.
void Tovra_AdsManager::ShowInterstitial(AD_Placeholders sequenceID) {
  const std::string placement(ToString(sequenceID));
  const std::string call = "ShowInterstitial(" + placement + ")";
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  // HideAllAds is not tested here: the mediation SDK is never started while
  // it is on, so no interstitial can be loaded to show.
  if (std::string why = Blocked(rc, false); !why.empty()) {
    return Note(call.c_str(), "refused", why);
  }
  if (!rc->GetRemoteConfigBoolValue(sequenceID)) {
    Note(call.c_str(), "refused", placement + " off");
    // ShowBanner would refuse under HideAllAds anyway; testing it here only spares the record a
    // second refusal.
    if (!On(rc, P::HideAllAds)) ShowBanner();
    return;
  }
  const int id = static_cast<int>(sequenceID);
  // Relies on the order of the enumerators: whatever lies from OnPause to OnComplete counts as
  // after play. Inserting or moving a value in that range changes which placements bring up the
  // adaptive banner.
  const bool afterPlay =
      id >= static_cast<int>(P::OnPause) && id <= static_cast<int>(P::OnComplete);
  MaxMediationInterface* max = MaxMediationInterface::Instance();
  if (max && max->IsInterstitialAvailable()) {
    // Both flags are set before the ad is requested, so code that runs from the show call already
    // reads the values for this ad. Clearing forceStopAdaptive stops an earlier resume from
    // affecting this interstitial. A request that finds no ad ready leaves both flags as they
    // were.
    ShowAdaptiveAfterInter = afterPlay;
    forceStopAdaptive = false;
    max->ShowInterstitialAd();
    LastPlacement() = placement;
    Note(call.c_str(), "forwarded", "MAX ShowInterstitialAd");
    const std::string name = EventNames::InterstitialShown(placement);
    FirebaseAnalytics::Event(name, name, "");
    return;
  }
  Note(call.c_str(), "refused", max ? "no interstitial ready" : "no MAX manager");
  // No interstitial will close to bring the adaptive banner, so it is requested now.
  // ShowAdaptiveBanner applies its own gate, HideAllAds included.
  if (afterPlay) ShowAdaptiveBanner();
  Log::Info("Ads Instance Not Found Or Ad Not Availabe!");
}

bool Tovra_AdsManager::IsVideoAvailable() {
  // Remove-ads is not consulted: rewarded videos are the player's choice.
  if (!IsInternetAvailable()) return false;
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (!rc || On(rc, P::HideAllAds)) return false;
  MaxMediationInterface* max = MaxMediationInterface::Instance();
  return max && max->IsRewardedVideoAvailable();
}

void Tovra_AdsManager::ShowRewardedVideo(std::function<void()> rewardedFuction,
                                         std::function<void()> OnClaimBtn) {
  if (!IsInternetAvailable()) return Refused("ShowRewardedVideo", "offline");
  if (!RemoteConfigManager::Instance())
    return Refused("ShowRewardedVideo", "no remote configuration");
  MaxMediationInterface* max = MaxMediationInterface::Instance();
  if (!max) {
    Log::Info("Ads Instance Not Found!");
    return Refused("ShowRewardedVideo", "no MAX manager");
  }
  max->ShowRewardedVideo(std::move(rewardedFuction), {}, {});
  // Forwarded means only that the manager was given the request, not that a video played or a
  // reward was paid.
  Forwarded("ShowRewardedVideo", "MAX ShowRewardedVideo");
}

bool Tovra_AdsManager::IsRewardedInterstitialAvailable() {
  if (!IsInternetAvailable()) return false;
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (!rc || On(rc, P::HideAllAds) || !On(rc, P::ShowRewardedInterstitial)) return false;
  AdmobAdsInterface* admob = AdmobAdsInterface::Instance();
  // Only IsLoaded counts; any other state reads as unavailable.
  return admob && admob->rewardedInterstitialViewState == AdsViewState::IsLoaded;
}

// When the request is refused neither function is called, so a caller must not wait for one of
// them to continue.
void Tovra_AdsManager::ShowRewardedInterstitial(std::function<void()> rewardedFuction,
                                                std::function<void()> SkipFunction) {
  if (!RemoteConfigManager::Instance())
    return Refused("ShowRewardedInterstitial", "no remote configuration");
  AdmobAdsInterface* admob = AdmobAdsInterface::Instance();
  if (!admob) {
    Log::Warning("Ads Instance Not Found!");
    return Refused("ShowRewardedInterstitial", "no AdMob manager");
  }
  admob->ShowRewardedInterstitialAd(std::move(rewardedFuction), std::move(SkipFunction));
  Forwarded("ShowRewardedInterstitial", "AdMob ShowRewardedInterstitialAd");
}

bool Tovra_AdsManager::IsAppOpenReady() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  // Blocked gives a reason for a null rc, so the short circuit keeps On from being reached without
  // a configuration.
  if (!Blocked(rc, false).empty() || !On(rc, P::ShowAppOpenAd)) return false;
  AdmobAdsInterface* admob = AdmobAdsInterface::Instance();
  if (admob && On(rc, P::useAppOpenAdmob))
    return admob->admobOpenAppViewState == AdsViewState::IsLoaded;
  MaxMediationInterface* max = MaxMediationInterface::Instance();
  if (max && On(rc, P::useMaxAppOpen)) return max->IsMaxAppopenReady();
  return false;
}

void Tovra_AdsManager::ShowAppOpen() {
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  if (std::string why = Blocked(rc, false); !why.empty()) return Refused("ShowAppOpen", why);
  if (!On(rc, P::ShowAppOpenAd) || On(rc, P::HideAllAds)) {
    Log::Info("Not To show APP OPen");
    // With HideAllAds on and ShowAppOpenAd off at once, the record names HideAllAds.
    return Refused("ShowAppOpen", On(rc, P::HideAllAds) ? "HideAllAds on" : "ShowAppOpenAd off");
  }
  if (On(rc, P::useAppOpenAdmob)) {
    if (AdmobAdsInterface* admob = AdmobAdsInterface::Instance()) {
      admob->ShowOpenAppAdIfAvailable();
      return Forwarded("ShowAppOpen", "AdMob ShowOpenAppAdIfAvailable");
    }
    return Refused("ShowAppOpen", "no AdMob manager");
  }
  if (On(rc, P::useMaxAppOpen)) {
    if (MaxMediationInterface* max = MaxMediationInterface::Instance()) {
      max->ShowAppOpenAdIfReady();
      return Forwarded("ShowAppOpen", "MAX ShowAppOpenAdIfReady");
    }
    return Refused("ShowAppOpen", "no MAX manager");
  }
  Refused("ShowAppOpen", "no app-open network switched on");
}

// Still works once remove-ads is owned, because the hide methods do not test for it. It does not
// set the purchase flag itself.
void Tovra_AdsManager::RemoveAdvertisements() {
  HideBanner();
  HideAdaptiveBanner();
}

void Tovra_AdsManager::CheckNetworkConnection() {
  if (AdsConfigInterface* config = AdsConfigInterface::Instance()) {
    config->CheckNetworkConnection();
    return Forwarded("CheckNetworkConnection", "AdsConfigManager CheckNetworkConnection");
  }
  Refused("CheckNetworkConnection", "no ad configuration");
}

std::vector<Tovra_AdsManager::CallRecord> Tovra_AdsManager::RecentCalls() {
  // Returns a copy, so the caller's list stays unchanged while later calls add to and trim the
  // record.
  return {Calls().begin(), Calls().end()};
}

bool Tovra_AdsManager::IsFullScreenAdShowing() {
  const AdmobAdsInterface* admob = AdmobAdsInterface::Instance();
  const MaxMediationInterface* max = MaxMediationInterface::Instance();
  return (admob && admob->FullScreenAdShowing()) || (max && max->FullScreenAdShowing());
}

// The ordered JSON type keeps keys in insertion order, so the dump lists its fields in the order
// written here.
nlohmann::ordered_json Tovra_AdsManager::Dump() {
  nlohmann::ordered_json j;
  j["fullScreenShowing"] = IsFullScreenAdShowing();
  j["forceStopAdaptive"] = forceStopAdaptive;
  j["ShowAdaptiveAfterInter"] = ShowAdaptiveAfterInter;
  j["online"] = IsInternetAvailable();
  j["removeAds"] = IsRemoveAds();
  j["lastShownPlacement"] = LastPlacement();
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (const CallRecord& c : Calls())
    calls.push_back({{"call", c.call}, {"outcome", c.outcome}, {"detail", c.detail}});
  j["calls"] = std::move(calls);
  return j;
}

void Tovra_AdsManager::ResetForTests() {
  // Resets only what is held here; the managers, the save data and the remote switches keep their
  // state between tests.
  forceStopAdaptive = false;
  ShowAdaptiveAfterInter = false;
  LastPlacement().clear();
  Calls().clear();
}
