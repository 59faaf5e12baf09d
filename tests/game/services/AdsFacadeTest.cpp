/*
 * Runs the static ads facade against two fake managers, one for AdMob and one for MAX, which
 * record the calls that reach them. Remote switches, the connection, the remove-ads purchase and
 * the readiness of ads go in; the two call lists, the facade's flags, its log lines and its own
 * call record come out. The facade and the saved data are static and outlive a run, so NewRun has
 * to reset them before a scenario sets its switches. The last test leaves call routing aside and
 * checks that a full-screen ad freezes the ride and hands back the time scale and sound as they
 * should be.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/ads/FullScreenAdPause.h"
#include "tests/game/services/FakeAdManagers.h"
#include "tests/game/services/ServicesFixture.h"

using P = AD_Placeholders;
using Strings = std::vector<std::string>;

namespace services_test {
namespace {

// Holds plain pointers to the components of the current run. NewRun replaces them, so a pointer or
// switch taken from an earlier run must not be used after it.
class AdsFacade : public ServicesTest {
 public:
  // Public: the case table reaches in through a reference.
  RemoteConfigManager* rc = nullptr;
  // Null in a run built without that manager, as is `max`; check before reading the calls.
  FakeAdmob* admob = nullptr;
  FakeMax* max = nullptr;

  // A fresh run with the scene's switches and both fake managers.
  void NewRun(bool withAdmob = true, bool withMax = true) {
    RestartEngine();
    Tovra_AdsManager::ResetForTests();
    // Set explicitly because one table case turns it on, and it would otherwise suppress banners
    // in the cases that follow.
    SaveData::Instance().RemoveAds = false;
    SetOnline(true);
    rc = AddRemoteConfig();
    engine::BuildScope scope;
    auto* holder = engine::GameObject::Create("Ads");
    admob = withAdmob ? holder->AddComponent<FakeAdmob>() : nullptr;
    max = withMax ? holder->AddComponent<FakeMax>() : nullptr;
  }
  // Sets each variable stored under the key; a key the configuration lacks changes nothing and
  // gives no error. Call it after NewRun, which builds a new configuration.
  void Switch(P key, bool on) {
    for (RemoteConfigVariable& v : rc->remoteConfigVariables)
      if (v.placeholderName == key) v.boolValue = on;
  }
};

struct Case {
  const char* name;
  // May be null when the defaults of a new run are enough; `act` is called without such a check
  // and must be set.
  std::function<void(AdsFacade&)> arrange;
  std::function<void(AdsFacade&)> act;
  // Both lists are compared whole and in order, so an extra call fails a case just as a lacking
  // one does. An empty list states that the network was left alone.
  Strings admobCalls;
  Strings maxCalls;
};

TEST_F(AdsFacade, DecidesWhatShowsAndWhoServesIt) {
  // Asks for one of each kind that needs no reward callback: banner, adaptive banner, interstitial
  // and app-open.
  auto showAll = [](AdsFacade&) {
    Tovra_AdsManager::ShowBanner();
    Tovra_AdsManager::ShowAdaptiveBanner();
    Tovra_AdsManager::ShowInterstitial(P::OnPause);
    Tovra_AdsManager::ShowAppOpen();
  };
  // Loads the ads on the networks the cases expect to serve them, with app-open ready on both. A
  // call that then fails to arrive was stopped by a rule and not by an ad that was not loaded.
  auto allReady = [](AdsFacade& t) {
    t.max->interstitialReady = t.max->videoReady = t.max->appOpenReady = true;
    t.admob->rewardedInterstitialViewState = AdsViewState::IsLoaded;
    t.admob->admobOpenAppViewState = AdsViewState::IsLoaded;
  };
  const std::vector<Case> cases = {
      {"offline: nothing shows, every query says no, hiding still works",
       [&](AdsFacade& t) {
         allReady(t);
         // Goes offline after everything is loaded, so the connection alone explains the refusals.
         SetOnline(false);
       },
       [&](AdsFacade& t) {
         showAll(t);
         Tovra_AdsManager::ShowRewardedVideo([] {});
         EXPECT_FALSE(Tovra_AdsManager::IsVideoAvailable());
         EXPECT_FALSE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
         EXPECT_FALSE(Tovra_AdsManager::IsAppOpenReady());
         // Hiding passes without a connection, so a banner already on screen can still be taken
         // down. These two calls are the whole expected MAX list.
         Tovra_AdsManager::HideBanner();
         Tovra_AdsManager::HideAdaptiveBanner();
       },
       {},
       {"HideBanner", "HideMRec"}},
      {"remove-ads owned: no banner, interstitial or app-open; rewarded ads still work",
       [&](AdsFacade& t) {
         allReady(t);
         SaveData::Instance().RemoveAds = true;
       },
       [&](AdsFacade& t) {
         showAll(t);
         // The app-open ad is loaded on both networks, so this answer comes from the purchase. The
         // rewarded kinds below stay available because the player chooses to watch them.
         EXPECT_FALSE(Tovra_AdsManager::IsAppOpenReady());
         EXPECT_TRUE(Tovra_AdsManager::IsVideoAvailable());
         EXPECT_TRUE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
         Tovra_AdsManager::ShowRewardedVideo([] {});
         Tovra_AdsManager::ShowRewardedInterstitial([] {}, [] {});
       },
       {"ShowRewardedInterstitialAd"},
       {"ShowRewardedVideo"}},
      {"HideAllAds: no banners or app-open, rewarded queries say no, a loaded interstitial shows",
       [&](AdsFacade& t) {
         allReady(t);
         // This switch is not a full stop: the showAll call for an interstitial still reaches MAX,
         // while the rewarded queries turn to no although both ads are loaded.
         t.Switch(P::HideAllAds, true);
       },
       [&](AdsFacade& t) {
         showAll(t);
         EXPECT_FALSE(Tovra_AdsManager::IsVideoAvailable());
         EXPECT_FALSE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
       },
       {},
       {"ShowInterstitialAd"}},
      {"placement switched off shows the standard banner (adaptive hidden first)",
       [&](AdsFacade& t) {
         allReady(t);
         // The interstitial is loaded, but the switched-off placement gets a banner in its place.
         // Hiding the adaptive one first keeps the two from being up together.
         t.Switch(P::LevelSelection, false);
       },
       [](AdsFacade&) { Tovra_AdsManager::ShowInterstitial(P::LevelSelection); },
       {},
       {"HideMRec", "RequestAndShowBanner"}},
      {"placement off under HideAllAds shows nothing",
       [&](AdsFacade& t) {
         // With HideAllAds on as well, the banner that would stand in for the interstitial is
         // dropped too, so both lists stay empty.
         t.Switch(P::OnFailed, false);
         t.Switch(P::HideAllAds, true);
       },
       [](AdsFacade&) { Tovra_AdsManager::ShowInterstitial(P::OnFailed); },
       {},
       {}},
      {"pause, failure and completion with no interstitial ready show the adaptive banner",
       nullptr,
       [](AdsFacade&) {
         // Nothing was arranged, so no interstitial is ready. Each of the three calls falls back
         // to the same pair, HideBanner then ShowMRec, which makes six calls in all.
         Tovra_AdsManager::ShowInterstitial(P::OnPause);
         Tovra_AdsManager::ShowInterstitial(P::OnFailed);
         Tovra_AdsManager::ShowInterstitial(P::OnComplete);
       },
       {},
       {"HideBanner", "ShowMRec", "HideBanner", "ShowMRec", "HideBanner", "ShowMRec"}},
      {"menu placements with no interstitial ready show nothing new",
       nullptr,
       [](AdsFacade&) {
         // The same lack of an interstitial as in the case above, but these placements have no
         // fallback banner.
         Tovra_AdsManager::ShowInterstitial(P::LevelSelection);
         Tovra_AdsManager::ShowInterstitial(P::PlayerSelection);
       },
       {},
       {}},
      {"both banner switches on: AdMob serves the banner",
       [&](AdsFacade& t) { t.Switch(P::ShowAdmobBannerAd, true); },
       [](AdsFacade&) { Tovra_AdsManager::ShowBanner(); },
       {"RequestAndShowAdmobBanner"},
       {"HideMRec"}},
      {"both adaptive switches on: AdMob serves it, the banner is hidden first",
       [&](AdsFacade& t) { t.Switch(P::ShowAdmobAdaptivceAd, true); },
       [](AdsFacade&) { Tovra_AdsManager::ShowAdaptiveBanner(); },
       {"RequestAndShowAdaptiveBanner"},
       {"HideBanner"}},
      {"both app-open switches on: AdMob serves it and answers readiness",
       [&](AdsFacade& t) {
         t.Switch(P::useAppOpenAdmob, true);
         // MAX is ready and AdMob is not. A readiness query that asked MAX, or either of the two,
         // would say yes here.
         t.max->appOpenReady = true;
       },
       [](AdsFacade&) {
         EXPECT_FALSE(Tovra_AdsManager::IsAppOpenReady());  // AdMob's is not loaded
         // Still passed on although readiness was no: the facade leaves the final check to the
         // AdMob manager.
         Tovra_AdsManager::ShowAppOpen();
       },
       {"ShowOpenAppAdIfAvailable"},
       {}},
      {"banner master switch off: neither shown nor hidden",
       [&](AdsFacade& t) { t.Switch(P::BannerShow, false); },
       [](AdsFacade&) {
         // Unlike being offline, this switch blocks hiding as well, so neither call reaches a
         // network.
         Tovra_AdsManager::ShowBanner();
         Tovra_AdsManager::HideBanner();
       },
       {},
       {}},
      {"hiding through AdMob falls back to MAX when the AdMob manager is missing",
       [&](AdsFacade& t) {
         // Replaces the run that the loop has just built; the switch has to follow it, or it would
         // be set on the discarded configuration.
         t.NewRun(false, true);
         t.Switch(P::ShowAdmobBannerAd, true);
       },
       [](AdsFacade&) {
         // Showing first hides the adaptive banner through MAX, which gives HideMRec, and then
         // finds no AdMob manager. The HideBanner in the expected list comes from the hide call
         // below.
         Tovra_AdsManager::ShowBanner();  // AdMob selected, absent: nothing
         Tovra_AdsManager::HideBanner();
       },
       {},
       {"HideMRec", "HideBanner"}},
      {"remove-ads bought: both banners are taken down",
       nullptr,
       [](AdsFacade&) { Tovra_AdsManager::RemoveAdvertisements(); },
       {},
       {"HideBanner", "HideMRec"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before `arrange`, so each case starts from the same switches, with both managers
    // present and no calls recorded.
    NewRun();
    if (c.arrange) c.arrange(*this);
    c.act(*this);
    // The pointer is read after `act`, since `arrange` may have swapped the managers. A manager
    // that does not exist counts as one that received nothing.
    EXPECT_EQ(admob ? admob->calls : Strings{}, c.admobCalls);
    EXPECT_EQ(max ? max->calls : Strings{}, c.maxCalls);
  }
}

TEST_F(AdsFacade, RefusesCleanlyWithoutManagers) {
  NewRun(false, false);
  Tovra_AdsManager::ShowBanner();
  Tovra_AdsManager::ShowAdaptiveBanner();
  Tovra_AdsManager::ShowInterstitial(P::OnComplete);
  // The callback pays out a reward, so it must not run when no video could be shown.
  Tovra_AdsManager::ShowRewardedVideo([] { FAIL() << "no video was shown"; });
  Tovra_AdsManager::ShowRewardedInterstitial([] {}, [] {});
  Tovra_AdsManager::ShowAppOpen();
  Tovra_AdsManager::CheckNetworkConnection();
  EXPECT_FALSE(Tovra_AdsManager::IsVideoAvailable());
  EXPECT_FALSE(Tovra_AdsManager::IsRewardedInterstitialAvailable());
  EXPECT_FALSE(Tovra_AdsManager::IsAppOpenReady());
  EXPECT_EQ(CountLog("Ads Instance Not Found Or Ad Not Availabe!"), 1);
  EXPECT_EQ(CountLog("Ads Instance Not Found!"), 2);

  // Every refusal is on record with its reason for the runner's dump.
  auto dump = Tovra_AdsManager::Dump();
  // Stops the test here if the record is not an array, before the loop reads fields from its
  // entries.
  ASSERT_TRUE(dump["calls"].is_array());
  bool sawMissingMax = false;
  for (const auto& call : dump["calls"])
    if (call["call"] == "ShowRewardedVideo" && call["outcome"] == "refused" &&
        call["detail"] == "no MAX manager")
      sawMissingMax = true;
  EXPECT_TRUE(sawMissingMax);

  // No remote configuration at all: nothing passes, not even hiding.
  RestartEngine();
  // The engine was restarted without adding a remote configuration. The fixture's pointers still
  // belong to the run before, so from here on the test goes through the static facade alone.
  Tovra_AdsManager::ShowBanner();
  Tovra_AdsManager::HideBanner();
  EXPECT_FALSE(Tovra_AdsManager::IsVideoAvailable());
  // Takes the newest record, because the facade was not reset and the earlier refusals may still
  // be in the list.
  EXPECT_EQ(Tovra_AdsManager::RecentCalls().back().detail, "no remote configuration");
}

TEST_F(AdsFacade, LogLinesAtTheirLevels) {
  NewRun();
  Switch(P::BannerShow, false);
  Switch(P::AdaptiveBanner, false);
  Tovra_AdsManager::ShowBanner();
  Tovra_AdsManager::ShowAdaptiveBanner();
  Tovra_AdsManager::HideBanner();
  Switch(P::ShowAppOpenAd, false);
  Tovra_AdsManager::ShowAppOpen();
  // The lines captured before this restart are still expected below, so the log has to survive it.
  NewRun();
  // AdMob's banner switch was not turned on, so turning off MAX's leaves no network selected,
  // which has a message of its own.
  Switch(P::ShowMaxBannerAd, false);
  Tovra_AdsManager::ShowBanner();
  std::vector<std::pair<engine::LogLevel, std::string>> seen;
  // Keeps the lines about banners and app-open and skips the rest. The match is by exact letters,
  // so the odd spelling of the app-open text matters.
  for (const engine::LogLine& l : engine::Log::Captured())
    if (l.text.find("Banner Ads") != std::string::npos ||
        l.text.find("APP OPen") != std::string::npos)
      seen.emplace_back(l.level, l.text);
  using L = engine::LogLevel;
  // The first two entries share their text and differ in level: a warning for the standard banner,
  // plain information for the adaptive one. That is why level and text are compared as a pair.
  std::vector<std::pair<engine::LogLevel, std::string>> expected = {
      {L::Warning, "No Banner Ads To Show"},
      {L::Info, "No Banner Ads To Show"},
      {L::Info, "No Banner Ads to Hide"},
      {L::Info, "Not To show APP OPen"},
      {L::Warning, "NO Banner Ads Or Instance Found"},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(AdsFacade, InterstitialSetsBannerFlagsAndSendsItsEvent) {
  NewRun();
  AddAnalytics();
  Frames(1);
  Advance(1.1f);  // dependency answer
  // Without a ready analytics service the event checks at the end would mean nothing, so the test
  // stops here.
  ASSERT_TRUE(FirebaseAnalytics::isReady);
  max->interstitialReady = true;
  // Set beforehand so that the pause placement can be seen to clear it.
  Tovra_AdsManager::forceStopAdaptive = true;

  Tovra_AdsManager::ShowInterstitial(P::OnPause);
  EXPECT_TRUE(Tovra_AdsManager::ShowAdaptiveAfterInter);
  EXPECT_FALSE(Tovra_AdsManager::forceStopAdaptive);
  Tovra_AdsManager::ShowInterstitial(P::LevelSelection);
  // The flag follows the latest interstitial: a pause asks for the adaptive banner afterwards, a
  // menu placement takes that back.
  EXPECT_FALSE(Tovra_AdsManager::ShowAdaptiveAfterInter);
  EXPECT_EQ(max->calls, (Strings{"ShowInterstitialAd", "ShowInterstitialAd"}));

  // The events are read after a further wait and not straight after the calls.
  Advance(0.7f);
  auto events = sdk::AnalyticsService::Recent();
  ASSERT_EQ(events.size(), 2u);
  // The name is the placement's name joined to the suffix without a separator, and the same string
  // serves as the parameter's key.
  EXPECT_EQ(events[0].name, "OnPauseinterstitial_shown");
  EXPECT_EQ(events[0].parameters, (nlohmann::ordered_json{{"OnPauseinterstitial_shown", ""}}));
  EXPECT_EQ(events[1].name, "LevelSelectioninterstitial_shown");
}

TEST_F(AdsFacade, NetworkSwitchIsSeenOnTheNextCall) {
  NewRun();
  Tovra_AdsManager::ShowBanner();
  SetOnline(false);
  Tovra_AdsManager::ShowBanner();
  SetOnline(true);
  Tovra_AdsManager::ShowBanner();
  // Two pairs for three requests: the offline one in the middle reached MAX neither to hide nor to
  // show.
  EXPECT_EQ(max->calls,
            (Strings{"HideMRec", "RequestAndShowBanner", "HideMRec", "RequestAndShowBanner"}));
  EXPECT_EQ(Tovra_AdsManager::RecentCalls()[2].detail, "offline");
}

// A component that sets the time scale in its Update, as a revive paid by
// the video on screen does, a frame into the ad.
class ScaleWriter : public engine::Behaviour {
 public:
  // A negative value means nothing is waiting to be written; 0 could not serve for that, as it is
  // a valid time scale.
  float value = -1;
  void Update() override {
    if (value >= 0) engine::Time::timeScale = value;
    // Writes once and disarms itself, so it does not fight the ad pause on the following frames.
    value = -1;
  }
};

TEST_F(AdsFacade, RideWaitsUnderAnyFullScreenAdAndResumesAsLeft) {
  NewRun();
  FullScreenAdPause* pause = nullptr;
  ScaleWriter* writer = nullptr;
  {
    engine::BuildScope scope;
    auto* ride = engine::GameObject::Create("Ride");
    pause = ride->AddComponent<FullScreenAdPause>();
    writer = ride->AddComponent<ScaleWriter>();
  }
  Frames(2);
  struct Step {
    const char* name;
    std::function<void()> cover;  // puts one network's full-screen ad up
    std::function<void()> uncover;
    // The state the ride must return to. The steps cover full speed, a slowed 0.4 and an already
    // paused game with sound off, so a pause that always resumed at 1 would fail the last two.
    float scaleBefore;
    bool listenerBefore;
  };
  const std::vector<Step> steps = {
      {"the mediation network's interstitial over a running ride",
       [this] { max->fullScreenShowing = true; }, [this] { max->fullScreenShowing = false; }, 1,
       false},
      {"the app-open ad over a slowed stunt",
       [this] { admob->admobOpenAppViewState = AdsViewState::IsShowing; },
       [this] { admob->admobOpenAppViewState = AdsViewState::Idle; }, 0.4f, false},
      {"the rewarded interstitial over the pause menu",
       [this] { admob->rewardedInterstitialViewState = AdsViewState::IsShowing; },
       [this] { admob->rewardedInterstitialViewState = AdsViewState::Idle; }, 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    engine::Time::timeScale = s.scaleBefore;
    engine::AudioListener::pause = s.listenerBefore;
    s.cover();
    // The facade answers as soon as the fake changes, while the pause component needs a frame to
    // act on it.
    EXPECT_TRUE(Tovra_AdsManager::IsFullScreenAdShowing());
    Frames(1);
    EXPECT_TRUE(FullScreenAdPause::Holding());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(engine::AudioListener::pause);
    // Physics steps are counted besides the time scale: over 30 frames not one may run under the
    // ad.
    const int64_t steps0 = engine::Engine::Current().fixedStepCount();
    Frames(30);
    EXPECT_EQ(engine::Engine::Current().fixedStepCount(), steps0);
    s.uncover();
    Frames(1);
    EXPECT_FALSE(FullScreenAdPause::Holding());
    EXPECT_EQ(engine::Time::timeScale, s.scaleBefore);
    EXPECT_EQ(engine::AudioListener::pause, s.listenerBefore);
  }

  // A revive paid by the video on screen sets the time scale to 1 under it:
  // the ride still waits, and goes on at 1 once the ad closes.
  engine::Time::timeScale = 0;
  // The ride stands at 0 with the sound on before the ad, unlike the pause-menu step, so the sound
  // must be back on at the end.
  engine::AudioListener::pause = false;
  max->fullScreenShowing = true;
  Frames(2);
  // Takes effect in the writer's next Update, which runs even though the time scale is 0.
  writer->value = 1;
  // Counted before the frame in which the writer sets 1, so even a single step slipping through in
  // that frame would show.
  const int64_t steps0 = engine::Engine::Current().fixedStepCount();
  Frames(20);
  EXPECT_EQ(engine::Engine::Current().fixedStepCount(), steps0);
  EXPECT_EQ(engine::Time::timeScale, 0);
  // The pause has taken the 1 written under the ad as the value to resume with, in place of the 0
  // it found when the ad opened, and has put the running scale back to 0.
  EXPECT_EQ(pause->resumeTimeScale(), 1);
  max->fullScreenShowing = false;
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(engine::AudioListener::pause);
}

}  // namespace
}  // namespace services_test
