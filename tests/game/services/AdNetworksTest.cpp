/*
 * Runs the ad facade against the MAX and AdMob managers on simulated networks and checks what the
 * player would see. A typical test boots and settles, calls Tovra_AdsManager, advances time, then
 * looks for the ad's view by name, taps its buttons and compares the manager's view state. Time is
 * simulated, so the length of an Advance decides whether a check falls before or after a load, a
 * close button or a pause. The settings-file and safe-area tests do without the booted stack and
 * work on the settings and the layout components directly.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/SafeArea.h"
#include "tests/game/services/AdNetworksFixture.h"

using json = nlohmann::json;
using P = AD_Placeholders;

namespace services_test {
namespace {

// Matches on name and outcome anywhere in the recorded calls, without regard to order. The table
// test therefore resets the facade before each case.
bool Forwarded(const std::string& call) {
  for (const auto& c : Tovra_AdsManager::RecentCalls())
    if (c.call == call && c.outcome == "forwarded") return true;
  return false;
}

// The facade asked for each full-screen format while its network stands
// loaded, still loading, failed to fill, or (interstitials) inside the
// capping pause after the last one.
TEST_F(AdNetworksTest, FacadeRequestsAgainstNetworkStates) {
  // The network settings and the capping choice are the input; the three flags after them are the
  // answers expected once the boot has settled.
  struct Case {
    const char* name;
    json network;
    bool capped;
    bool interstitialShows;
    bool videoAvailable;
    bool rewardedInterstitialAvailable;
  };
  // The checks come 9 s after boot. With loadSeconds 60 and a timeout of 120 the load is still
  // running then; with loadSeconds 20 and a timeout of 2 it was given up long before. The capped
  // row expects false for the interstitial alone, because the pause does not hold back the
  // rewarded formats.
  const std::vector<Case> cases = {
      {"loaded", json::object(), false, true, true, true},
      {"still loading", {{"loadSeconds", 60}, {"timeoutSeconds", 120}}, false, false, false, false},
      {"no fill", {{"fillRate", 0}}, false, false, false, false},
      {"timed out", {{"loadSeconds", 20}, {"timeoutSeconds", 2}}, false, false, false, false},
      {"inside the capping pause", json::object(), true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own engine and a reset facade, otherwise the ads, the capping pause and
    // the recorded calls of the previous row would decide its result.
    RestartEngine();
    SetOnline(true);
    Tovra_AdsManager::ResetForTests();
    BootAndSettle(c.network);
    if (c.capped) {
      Tovra_AdsManager::ShowInterstitial(P::LevelSelection);
      // The close button appears after the interstitial time, so the wait goes 0.2 s past it
      // before the tap.
      Advance(static_cast<float>(Seconds("interstitial")) + 0.2f);
      EXPECT_TRUE(Tap("MaxInterstitialAdClose"));
      Advance(1);  // reloaded, but the pause has 29 s to go
      // With an ad loaded again, a refusal below can come from the pause alone and not from a
      // missing ad.
      EXPECT_EQ(max->InterstitialViewState, AdsViewState::IsLoaded);
    }
    EXPECT_EQ(Tovra_AdsManager::IsVideoAvailable(), c.videoAvailable);
    EXPECT_EQ(Tovra_AdsManager::IsRewardedInterstitialAvailable(), c.rewardedInterstitialAvailable);
    // OnPause is a placement that falls back to the adaptive rectangle, which is what the else
    // branch relies on.
    Tovra_AdsManager::ShowInterstitial(P::OnPause);
    Advance(0.1f);
    EXPECT_EQ(Shown("MaxInterstitialAdView"), c.interstitialShows);
    if (c.interstitialShows) {
      EXPECT_EQ(max->InterstitialViewState, AdsViewState::IsShowing);
      EXPECT_TRUE(Tovra_AdsManager::ShowAdaptiveAfterInter);
    } else {
      // A pause with nothing to show gets the rectangle instead.
      EXPECT_TRUE(Forwarded("ShowAdaptiveBanner"));
    }
  }
}

// Plays two videos, one skipped and one watched through, with a counter as the reward, so both a
// missing and a double payment would show.
TEST_F(AdNetworksTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  BootAndSettle();
  int paid = 0;
  ASSERT_TRUE(Tovra_AdsManager::IsVideoAvailable());
  Tovra_AdsManager::ShowRewardedVideo([&paid] { ++paid; });
  Advance(1);
  ASSERT_TRUE(Shown("MaxRewardedAdView"));
  // The close button does not exist before the end; skipping forfeits.
  EXPECT_FALSE(Tap("MaxRewardedAdClose"));
  EXPECT_TRUE(Tap("MaxRewardedAdSkip"));
  Advance(1);
  EXPECT_FALSE(Shown("MaxRewardedAdView"));
  EXPECT_EQ(paid, 0);
  // Idle right after the skip means the used ad is gone and its replacement has not arrived yet.
  EXPECT_EQ(max->RewardedViewState, AdsViewState::Idle);

  Advance(2);  // reloaded a second after the close
  ASSERT_TRUE(Tovra_AdsManager::IsVideoAvailable());
  Tovra_AdsManager::ShowRewardedVideo([&paid] { ++paid; });
  Advance(static_cast<float>(Seconds("rewarded")) + 0.5f);
  // The reward is paid at the end of the video, before the close button is tapped. The same count
  // after the close shows that closing does not pay again.
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Tap("MaxRewardedAdSkip"));
  EXPECT_TRUE(Tap("MaxRewardedAdClose"));
  Advance(2);
  EXPECT_EQ(paid, 1);
  // Each close starts an interstitial pause; the first one to end counts.
  EXPECT_FALSE(max->isInterstitialShow);
  // From the skip to here pass 1 + 2 + (rewarded time + 0.5) + 2 s, that is 5.5 s plus the video.
  // A five-second video makes it the 10.5 s used here. Counting from the second close would give
  // only about 2 s.
  EXPECT_NEAR(max->cappingSecondsLeft(), max->CappingTime - 10.5, 0.5);
}

// Three attempts: one skipped, one made with no ad loaded, one watched to the end. The closing
// totals of one payment and one skip leave no room for a callback from the middle attempt.
TEST_F(AdNetworksTest, RewardedInterstitialRewardOrSkip) {
  BootAndSettle();
  int paid = 0, skipped = 0;
  ASSERT_TRUE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
  Tovra_AdsManager::ShowRewardedInterstitial([&] { ++paid; }, [&] { ++skipped; });
  Advance(0.5f);
  EXPECT_TRUE(Tap("AdmobRewardedInterstitialAdSkip"));
  Advance(0.5f);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(skipped, 1);
  // Not reloaded after a skip until the next show attempt, which shows nothing.
  EXPECT_FALSE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
  Tovra_AdsManager::ShowRewardedInterstitial([&] { ++paid; }, [&] { ++skipped; });
  // The attempt without an ad starts the load, and this wait gives it time to finish for the third
  // attempt.
  Advance(1.5f);
  EXPECT_FALSE(Shown("AdmobRewardedInterstitialAdView"));
  ASSERT_TRUE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
  Tovra_AdsManager::ShowRewardedInterstitial([&] { ++paid; }, [&] { ++skipped; });
  Advance(static_cast<float>(Seconds("rewarded")) + 0.5f);
  EXPECT_TRUE(Tap("AdmobRewardedInterstitialAdClose"));
  Advance(1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(skipped, 1);
}

TEST_F(AdNetworksTest, ReturningToTheForegroundShowsTheAppOpenAdOnce) {
  BootAndSettle();
  ASSERT_TRUE(max->appOpenFlagMax);
  ASSERT_TRUE(Tovra_AdsManager::IsAppOpenReady());
  // Pausing and resuming the application is how the test plays a trip to the background and back.
  engine_->SendApplicationPause(true);
  engine_->SendApplicationPause(false);
  Advance(0.2f);
  EXPECT_TRUE(Shown("MaxAppOpenAdView"));
  EXPECT_TRUE(loadingScreen->activeSelf());
  // A second return while it shows finds none ready: still one ad.
  engine_->SendApplicationPause(true);
  engine_->SendApplicationPause(false);
  Advance(0.2f);
  // Counts overlays of every kind, so a second ad under another name would be caught as well.
  EXPECT_EQ(engine::FindObjectsOfType<sdk::AdOverlay>().size(), 1u);
  // The ad has been up for about 0.4 s by now; this wait brings it past the point where its close
  // button can be tapped.
  Advance(1.5f);
  EXPECT_TRUE(Tap("MaxAppOpenAdClose"));
  Advance(4);
  EXPECT_FALSE(loadingScreen->activeSelf());
  EXPECT_TRUE(Tovra_AdsManager::IsAppOpenReady());  // reloaded 2 s after the close

  // Not over a rewarded video the player is watching.
  Tovra_AdsManager::ShowRewardedVideo([] {});
  Advance(0.5f);
  engine_->SendApplicationPause(true);
  engine_->SendApplicationPause(false);
  Advance(0.2f);
  EXPECT_FALSE(Shown("MaxAppOpenAdView"));
}

TEST_F(AdNetworksTest, AdmobServesTheAppOpenAdWhenItsSwitchSaysSo) {
  // This one remote value moves the app-open ad from MAX to AdMob: the AdMob flag goes up and the
  // MAX flag goes down, so a single network answers a return to the foreground.
  BootAndSettle(json::object(), {{"useAppOpenAdmob", true}});
  ASSERT_TRUE(admob->appOpenFlagAdmob);
  EXPECT_FALSE(max->appOpenFlagMax);
  ASSERT_TRUE(Tovra_AdsManager::IsAppOpenReady());
  engine_->SendApplicationPause(true);
  engine_->SendApplicationPause(false);
  Advance(0.2f);
  EXPECT_TRUE(Shown("AdmobAppOpenAdView"));
  EXPECT_EQ(admob->admobOpenAppViewState, AdsViewState::IsShowing);
  Advance(1.5f);
  EXPECT_TRUE(Tap("AdmobAppOpenAdClose"));
  Advance(3);
  EXPECT_EQ(admob->admobOpenAppViewState, AdsViewState::IsLoaded);  // reloaded after 2 s
}

TEST_F(AdNetworksTest, DisplayFailureDropsThePendingRewardUnpaid) {
  // Settings nest by network and then by format, so only MAX rewarded videos fail to display. They
  // still load, which is why the video counts as available.
  BootAndSettle({{"max", {{"rewarded", {{"displayFails", true}}}}}});
  int paid = 0;
  ASSERT_TRUE(Tovra_AdsManager::IsVideoAvailable());
  Tovra_AdsManager::ShowRewardedVideo([&paid] { ++paid; });
  Advance(0.2f);
  EXPECT_FALSE(Shown("MaxRewardedAdView"));
  EXPECT_EQ(max->RewardedViewState, AdsViewState::IsLoaded);
  // The pending reward is a static member and outlives the failed display for a moment: still held
  // at 0.2 s, gone by 0.7 s. The unpaid count then shows that it was dropped and not run.
  EXPECT_TRUE(MaxMediationManager::onRewardedVideoAdsCompleteAction != nullptr);
  Advance(0.5f);
  EXPECT_TRUE(MaxMediationManager::onRewardedVideoAdsCompleteAction == nullptr);
  EXPECT_EQ(paid, 0);
}

TEST_F(AdNetworksTest, OfflineShowsTheBlockingPanelUntilOnline) {
  // Boot without settling, because the network has to go down before any time passes and the SDKs
  // can start.
  Boot();
  SetOnline(false);
  // Lets the components start, so that the live variables can be changed below.
  Advance(0.1f);
  // Offline, no fetch brings the switch: the stored value of an earlier run does.
  for (RemoteConfigVariable& v : RemoteConfigManager::Instance()->remoteConfigVariables)
    if (v.placeholderName == P::useNoInternetPopup) v.boolValue = true;
  Advance(9);
  EXPECT_FALSE(max->isMaxSdkInitialized);  // nothing starts offline
  Tovra_AdsManager::CheckNetworkConnection();
  Advance(3);
  EXPECT_TRUE(noInternet->activeSelf());
  SetOnline(true);
  Advance(0.8f);
  EXPECT_FALSE(noInternet->activeSelf());
  // Then the remote configuration, MAX and AdMob start, 0.6 s apart.
  Advance(3);
  EXPECT_TRUE(RemoteConfigManager::Instance()->isInitialized);
  EXPECT_TRUE(max->isMaxSdkInitialized);
  EXPECT_TRUE(admob->isAdmobInitialized);
  // One line in the whole log: the check while offline did not start MAX a first time.
  EXPECT_EQ(CountLog("MaxSDK Initialized"), 1);
}

// Shows one ad from each network, a MAX interstitial and an AdMob rewarded interstitial, so both
// revenue routes are used in one run.
TEST_F(AdNetworksTest, RevenueReportsReachAnalyticsAndAttribution) {
  BootAndSettle();
  ASSERT_TRUE(FirebaseAnalytics::isReady);
  Tovra_AdsManager::ShowInterstitial(P::OnComplete);
  Tovra_AdsManager::ShowRewardedInterstitial([] {}, [] {});
  Advance(1.5f);
  bool impression = false;
  for (const sdk::AnalyticsRecord& r : sdk::AnalyticsService::Recent()) {
    // Each ad_impression record must name AppLovin, so a report of the AdMob ad under this event
    // would fail the test. AdMob revenue is looked for in the attribution records below.
    if (r.name != "ad_impression") continue;
    impression = true;
    EXPECT_EQ(r.parameters["ad_platform"], "AppLovin");
    EXPECT_EQ(r.parameters["ad_unit_name"], "maxinter");
    EXPECT_EQ(r.parameters["ad_format"], "INTER");
    EXPECT_EQ(r.parameters["currency"], "USD");
    EXPECT_GT(r.parameters["value"].get<double>(), 0);
    EXPECT_EQ(r.parameters.size(), 6u);
  }
  EXPECT_TRUE(impression);
  // These locals hide the fixture's manager pointers of the same names for the rest of the test.
  bool max = false, admob = false;
  for (const sdk::AdRevenue& r : sdk::AttributionService::Recent()) {
    max = max || (r.source == "applovin_max_sdk" && r.adRevenueUnit == "maxinter");
    admob = admob || (r.source == "admob_sdk" && r.currency == "USD" && r.revenue > 0);
  }
  EXPECT_TRUE(max);
  EXPECT_TRUE(admob);
  // Each attribution record is also stored as one line, so file and memory must agree in number.
  EXPECT_EQ(Lines(sdk::AttributionService::StorePath()).size(),
            sdk::AttributionService::Recent().size());
}

// Alternates the two banner kinds, first through MAX and then through AdMob, and checks that
// showing one takes the other off the screen.
TEST_F(AdNetworksTest, BannersFollowTheSwitchesAndNeverShareTheScreen) {
  BootAndSettle(json::object(), {{"BannerShow", true}, {"AdaptiveBanner", true}});
  Tovra_AdsManager::ShowBanner();
  Advance(1);
  EXPECT_TRUE(Shown("MaxBannerAdView"));
  Tovra_AdsManager::ShowAdaptiveBanner();
  Advance(0.2f);
  EXPECT_FALSE(Shown("MaxBannerAdView"));
  EXPECT_TRUE(Shown("MaxMRecAdView"));
  Tovra_AdsManager::ShowBanner();
  Advance(0.2f);
  EXPECT_TRUE(Shown("MaxBannerAdView"));
  EXPECT_FALSE(Shown("MaxMRecAdView"));
  // The copied store keys for the update prompt.
  EXPECT_EQ(engine::KeyValueStore::GetInt("VersionForUpdate", -1),
            RemoteConfigManager::Instance()->GetRemoteConfigIntegerValue(P::VersionForUpdate));
  EXPECT_TRUE(engine::KeyValueStore::HasKey("CanShowInternetConnectionFailure"));

  // Through AdMob when its switches say so.
  RestartEngine();
  SetOnline(true);
  // Booting again also points admob at the new run's manager, which the view-state check below
  // reads.
  BootAndSettle(json::object(), {{"ShowAdmobBannerAd", true}, {"ShowAdmobAdaptivceAd", true}});
  Tovra_AdsManager::ShowBanner();
  Advance(1);
  EXPECT_TRUE(Shown("AdmobBannerAdView"));
  EXPECT_EQ(admob->admobBannerViewState, AdsViewState::IsShowing);
  Tovra_AdsManager::ShowAdaptiveBanner();
  Advance(1);
  EXPECT_FALSE(Shown("AdmobBannerAdView"));
  EXPECT_TRUE(Shown("AdmobAdaptiveAdView"));
}

TEST_F(AdNetworksTest, ALaterCopyOfTheAdObjectRemovesItself) {
  BootAndSettle();
  // The object itself stays after its components are removed, so it can still be asked for them
  // below.
  engine::GameObject* copy = nullptr;
  {
    engine::BuildScope scope;
    copy = engine::GameObject::Create("AdServices");
    // A setting that differs from the first object's: if the copy's configuration had taken over,
    // the banner check below would fail.
    copy->AddComponent<AdsConfigManager>()->useBannerAd = false;
    copy->AddComponent<AdmobAdsManager>();
    copy->AddComponent<MaxMediationManager>();
  }
  // Gives the copy's components frames in which to notice the first ones and remove themselves.
  Frames(2);
  EXPECT_EQ(AdsConfigManager::Instance(), config);
  EXPECT_EQ(AdmobAdsManager::Instance(), admob);
  EXPECT_EQ(MaxMediationManager::Instance(), max);
  EXPECT_EQ(copy->GetComponent<AdsConfigManager>(), nullptr);
  EXPECT_EQ(copy->GetComponent<MaxMediationManager>(), nullptr);
  // The first one's settings stand, and it still serves.
  EXPECT_TRUE(max->useBannerAd);
  Tovra_AdsManager::ShowInterstitial(P::OnFailed);
  Advance(0.2f);
  EXPECT_TRUE(Shown("MaxInterstitialAdView"));
}

TEST_F(AdNetworksTest, AdmobBannerThatFailedShowsWhenItsViewTriesAgain) {
  // No AdMob banner can fill at first, so the first request creates the view but ends in Idle.
  BootAndSettle({{"admob", {{"banner", {{"fillRate", 0}}}}}}, {{"ShowAdmobBannerAd", true}});
  Tovra_AdsManager::ShowBanner();
  Advance(1);
  EXPECT_EQ(admob->admobBannerViewState, AdsViewState::Idle);
  Tovra_AdsManager::ShowBanner();  // the view exists: it answers in its own time
  std::string error;
  // The settings change while the view exists, and its next attempt uses them without a new boot.
  ASSERT_TRUE(sdk::AdSimSettings::Set("admob.banner.fillRate", "1", error));
  // Long enough for the view's own retry to come round; no further ShowBanner is made.
  Advance(31);
  EXPECT_EQ(admob->admobBannerViewState, AdsViewState::IsShowing);
  EXPECT_TRUE(Shown("AdmobBannerAdView"));
}

TEST_F(AdNetworksTest, FourthRewardedLoadFailureStopsRewardedLoading) {
  BootAndSettle({{"max", {{"rewarded", {{"fillRate", 0}}}}}});
  // Each attempt without a video asks for a load, which fails at fill rate 0. Five attempts follow
  // the preload at boot, yet the count stops at 4, because the fourth failure raises the flag that
  // ends further loading.
  for (int i = 0; i < 5; ++i) {
    Tovra_AdsManager::ShowRewardedVideo([] {});
    Advance(1);
  }
  EXPECT_EQ(max->rewardedVideoFailedCount, 4);
  EXPECT_TRUE(max->rewardedVideoloadFailed);
  // Logged once, although the failures go on to four and the attempts continue after that.
  EXPECT_EQ(CountLog("MaxRewardedAdLoadedFailedThreeTimes"), 1);
}

TEST_F(AdNetworksTest, BadSettingsFileKeepsDefaultsWithAMessage) {
  // Two kinds of bad value in valid JSON: a rate of 2 lies outside 0 to 1, and a format entry is
  // text instead of an object. The path still counts as the source, and the rate stays at 1.0.
  std::string path = WriteFile("ads.json", R"({"fillRate": 2, "max": {"interstitial": "x"}})");
  engine::LaunchOptions::Current().adsPath = path;
  sdk::AdSimSettings::Reload();
  EXPECT_TRUE(LogContains("\"fillRate\" is not a number from 0 to 1"));
  EXPECT_EQ(sdk::AdSimSettings::For("max", sdk::AdKind::Interstitial).fillRate, 1.0);
  EXPECT_EQ(sdk::AdSimSettings::Source(), path);
  std::string error;
  // An unknown key and a value that is not a number are both refused. The accepted change to MAX
  // leaves AdMob's rate at 1.0.
  EXPECT_FALSE(sdk::AdSimSettings::Set("max.nothing", "1", error));
  EXPECT_FALSE(sdk::AdSimSettings::Set("max.interstitial.fillRate", "lots", error));
  EXPECT_TRUE(sdk::AdSimSettings::Set("max.interstitial.fillRate", "0", error));
  EXPECT_EQ(sdk::AdSimSettings::For("max", sdk::AdKind::Interstitial).fillRate, 0.0);
  EXPECT_EQ(sdk::AdSimSettings::For("admob", sdk::AdKind::Interstitial).fillRate, 1.0);
  // Written under the same name, so adsPath still leads to it and the reload reads the broken
  // text.
  WriteFile("ads.json", "{ not json");
  sdk::AdSimSettings::Reload();
  EXPECT_EQ(sdk::AdSimSettings::Source(), "");
  // The launch options are shared by the whole process; without this clearing and reload, later
  // tests would start from this test's file.
  engine::LaunchOptions::Current().adsPath.clear();
  sdk::AdSimSettings::Reload();
}

}  // namespace
}  // namespace services_test

namespace services_test {
namespace {

// Places one SafeArea before the manager and one after it, so the result must not depend on
// creation order. A second manager is added to see that its object goes away.
TEST_F(ServicesTest, SafeAreaLeavesRoomForTheBannerOnlyWhenStartedOnline) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    RestartEngine();
    SetOnline(online);
    SafeArea* early = nullptr;
    SafeArea* late = nullptr;
    {
      engine::BuildScope scope;
      auto* before = engine::GameObject::Create<engine::RectTransform>("Before");
      early = before->AddComponent<SafeArea>();
      engine::GameObject::Create("Services")->AddComponent<SafeAreaManager>();
      auto* after = engine::GameObject::Create<engine::RectTransform>("After");
      late = after->AddComponent<SafeArea>();
      engine::GameObject::Create("Copy")->AddComponent<SafeAreaManager>();
    }
    SetOnline(!online);  // a later change of the network changes nothing
    Frames(2);
    for (SafeArea* a : {early, late}) {
      // The cast holds because both objects were created with a RectTransform.
      auto* r = static_cast<engine::RectTransform*>(a->gameObject()->transform());
      EXPECT_EQ(a->adSpace(), online);
      // Online, the top edge drops from 1080 to 954 of 1080 units, about 0.883, which leaves 126
      // units free above. The bottom edge stays at 0 in both runs.
      EXPECT_FLOAT_EQ(r->anchorMax.y, online ? 954.0f / 1080.0f : 1.0f);
      EXPECT_FLOAT_EQ(r->anchorMin.y, 0.0f);
    }
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
  }
}

}  // namespace
}  // namespace services_test
