/*
 * Produces one run with a known history and checks that the diagnostic dump reports it faithfully.
 * The run fetches a document, sends one analytics event, then goes offline and asks for a banner.
 * The remote, analytics and ads sections are then read through the same registered functions that
 * the engine's diagnostics use.
 */
#include <string>

#include "engine/core/Diagnostics.h"
#include "tests/game/services/ServicesFixture.h"

namespace services_test {
namespace {

nlohmann::ordered_json Section(const std::string& name) {
  for (const auto& [n, fn] : engine::Diagnostics::Sections())
    if (n == name) return fn();
  // ADD_FAILURE marks the test as failed without stopping it, so a null JSON value is returned for
  // the caller to go on with.
  ADD_FAILURE() << "no dump section " << name;
  return {};
}

class ServicesDump : public ServicesTest {};

TEST_F(ServicesDump, ShowsSwitchesEventsAndFacadeDecisions) {
  sdk::RemoteConfigService::SetConfigFile(
      WriteFile("served.json", R"({"BannerShow": true, "InterstitialCappingTime": 20})"));
  // The fixture's answer takes 1.0 second. With 0.1 it arrives within the half second advanced
  // below, so analytics is ready before the event is sent.
  sdk::AnalyticsService::SetDependencyAnswer(sdk::DependencyStatus::Available, 0.1);
  AddRemoteConfig();
  AddAnalytics();
  Frames(1);
  Advance(0.5f);
  FirebaseAnalytics::Event("main_menu_completed", "main_menu_completed", "completed");
  Advance(0.7f);
  // The connection goes only after the fetch has landed. This way the remote section still shows
  // fetched values while the banner call is refused as offline.
  SetOnline(false);
  Tovra_AdsManager::ShowBanner();

  auto remote = Section("remote");
  EXPECT_EQ(remote["isInitialized"], true);
  EXPECT_EQ(remote["values"]["BannerShow"], true);
  // The served document does not hold this key, so the dump must show the value after the fetch,
  // not the scene's.
  EXPECT_EQ(remote["values"]["ShowMaxBannerAd"], false);
  EXPECT_EQ(remote["values"]["InterstitialCappingTime"], 20);
  EXPECT_EQ(remote["values"].size(), static_cast<size_t>(kAD_PlaceholdersCount));

  auto analytics = Section("analytics");
  EXPECT_EQ(analytics["isReady"], true);
  ASSERT_EQ(analytics["events"].size(), 1u);
  EXPECT_EQ(analytics["events"][0]["name"], "main_menu_completed");

  auto ads = Section("ads");
  EXPECT_EQ(ads["forceStopAdaptive"], false);
  EXPECT_EQ(ads["ShowAdaptiveAfterInter"], false);
  EXPECT_EQ(ads["online"], false);
  ASSERT_FALSE(ads["calls"].empty());
  EXPECT_EQ(ads["calls"].back()["call"], "ShowBanner");
  EXPECT_EQ(ads["calls"].back()["outcome"], "refused");
  EXPECT_EQ(ads["calls"].back()["detail"], "offline");
}

}  // namespace
}  // namespace services_test
