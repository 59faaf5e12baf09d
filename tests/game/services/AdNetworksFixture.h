/*
 * Brings up the ad stack inside a test: the configuration component and both network managers, fed
 * by simulated networks and a remote-config file written for the run. Boot sets the network and
 * the remote values first and builds the components afterwards, so both are in place before
 * anything starts. A test then moves time with Advance and reads the outcome through the component
 * pointers or through the active objects an ad draws. TearDown clears the simulation settings,
 * which are static and not tied to one fixture object.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/ads/AdmobAdsManager.h"
#include "game/services/ads/AdsConfigManager.h"
#include "game/services/ads/MaxMediationManager.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/services/ads/sdk/AttributionService.h"
#include "tests/game/services/ServicesFixture.h"

namespace services_test {

// The services object as the game builds it, on the local ad networks, with
// the network settings and the remote switches each test asks for.
class AdNetworksTest : public ServicesTest {
 protected:
  // Null until Boot fills them, and not owned here. A test that restarts the engine has to boot
  // again before it uses these pointers.
  AdsConfigManager* config = nullptr;
  AdmobAdsManager* admob = nullptr;
  MaxMediationManager* max = nullptr;
  engine::GameObject* noInternet = nullptr;
  engine::GameObject* loadingScreen = nullptr;

  void TearDown() override {
    sdk::AdSimSettings::SetForTests(nullptr);
    ServicesTest::TearDown();
  }

  // Starts the services and lets both SDKs come up and preload.
  void Boot(nlohmann::json network = nlohmann::json::object(),
            nlohmann::json remote = nlohmann::json::object(), bool appOpenOnStart = false) {
    sdk::AdSimSettings::SetForTests(std::move(network));
    nlohmann::json doc = nlohmann::json::object();
    for (const RemoteConfigVariable& v : SceneRemoteConfigVariables()) {
      std::string key(ToString(v.placeholderName));
      if (v.variableType == RemoteConfigVariableType::IntegerType)
        doc[key] = v.integerValue;
      else
        doc[key] = v.boolValue;
    }
    // Top-level keys of remote replace the scene's values and the others stay: {"BannerShow":
    // true} touches that one switch.
    doc.update(remote);
    sdk::RemoteConfigService::SetConfigFile(WriteFile("remote.json", doc.dump()));
    FirebaseAnalytics* analytics = AddAnalytics();
    // Held until Boot returns, so the components below are added and configured within one build
    // scope.
    engine::BuildScope scope;
    engine::GameObject* services = analytics->gameObject();
    services->AddComponent<RemoteConfigManager>()->remoteConfigVariables =
        SceneRemoteConfigVariables();
    // Both panels begin hidden, so a test that finds one active knows it was opened during the
    // run.
    noInternet = engine::GameObject::Create("NoInternetPanel");
    noInternet->SetActive(false);
    loadingScreen = engine::GameObject::Create("AppOpenLoading");
    loadingScreen->SetActive(false);
    config = services->AddComponent<AdsConfigManager>();
    config->adType = AdsType::LiveAds;
    config->MaxSDKId = "test-sdk-key";
    config->useAppOpenAd = true;
    config->showAppOpenOnStart = appOpenOnStart;
    config->showAppOpenOnResume = true;
    // Banner, adaptive and app-open ads get an id for each network, since the remote switches
    // choose between the two. Interstitials and rewarded videos get a MAX id alone, rewarded
    // interstitials an AdMob id alone.
    config->maxAppOpenId = "maxappopen";
    config->admobAppOpenId = "admobappopen";
    config->appOpenForegroundLoadingScreen = loadingScreen;
    config->useBannerAd = true;
    config->maxBannerId = "maxbanner";
    config->admobBannerId = "admobbanner";
    config->useAdaptiveAd = true;
    config->maxAdaptiveId = "maxmrec";
    config->admobAdaptiveId = "admobadaptive";
    config->useInterstitialAd = true;
    config->maxInterstitialId = "maxinter";
    config->useRewardedInterstitialAd = true;
    config->admobRewardedInterstitialId = "admobrewardedinter";
    config->useRewardedVideoAd = true;
    config->maxRewardedVideoId = "maxrewarded";
    config->useNoInternetPanel = true;
    config->noInternetPanel = noInternet;
    admob = services->AddComponent<AdmobAdsManager>();
    max = services->AddComponent<MaxMediationManager>();
  }

  void BootAndSettle(nlohmann::json network = nlohmann::json::object(),
                     nlohmann::json remote = nlohmann::json::object()) {
    Boot(std::move(network), std::move(remote));
    // Nine simulated seconds let the default loads finish, while a network with loadSeconds 60 is
    // still loading afterwards.
    Advance(9);
  }

  // An active object of that name (the ads draw under their own names).
  static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

  // Taps an on-screen button of an ad; false when it is not there to tap.
  static bool Tap(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->Press();
    return true;
  }

  static double Seconds(const char* which) {
    const sdk::AdPlayTimes& t = sdk::AdSimSettings::Times();
    // A name other than "rewarded" gives the interstitial time.
    return std::string(which) == "rewarded" ? t.rewardedSeconds : t.interstitialCloseAfter;
  }
};

}  // namespace services_test
