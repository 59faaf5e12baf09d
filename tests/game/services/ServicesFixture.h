/*
 * Gives the service tests a common starting point, along with helpers that build the managers,
 * write files and read the log. SetUp opens the platform layer and the store on the test's data
 * folder and then puts the static state of the services back to known values. Tests change those
 * settings before they add a manager and advance time. TearDown takes the engine down first and
 * then clears the static settings that would outlast it.
 */
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/analytics/sdk/AnalyticsService.h"
#include "game/services/remote_config/RemoteConfigManager.h"
#include "game/services/remote_config/sdk/RemoteConfigService.h"
#include "game/state/SaveData.h"
#include "tests/support/EngineTest.h"

namespace services_test {

// A run of the game with its data folder and store open, online, no saved
// remove-ads, and every service stand-in back at its first-run settings.
class ServicesTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Platform::ResetForTests();
    // A failed ASSERT leaves SetUp at once, and the test framework then skips the test body, so no
    // test runs on a half-open store.
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    SetOnline(true);
    FirebaseAnalytics::ResetForTests();
    Tovra_AdsManager::ResetForTests();
    sdk::AnalyticsService::SetDependencyAnswer(sdk::DependencyStatus::Available, 1.0);
    sdk::AnalyticsService::SetCheckThrows(false);
    sdk::RemoteConfigService::SetConfigFile("");
    sdk::RemoteConfigService::SetDefaultsFile("");
    // SaveData is a single shared instance, so a test that sets this flag would otherwise switch
    // off ads for the tests after it.
    SaveData::Instance().RemoveAds = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    FirebaseAnalytics::ResetForTests();
    sdk::RemoteConfigService::SetConfigFile("");
    // SetUp does not touch this path, so it has to be cleared here to keep one test's document
    // away from the next.
    engine::LaunchOptions::Current().remoteConfigPath.clear();
  }

  static void SetOnline(bool online) {
    engine::Application::SetInternetReachability(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
  }

  // The remote configuration object as the scenes build it.
  RemoteConfigManager* AddRemoteConfig() {
    engine::BuildScope scope;
    auto* rc = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigManager>();
    // The variables are assigned before the scope closes and before any frame runs, so the manager
    // starts with a full set of entries.
    rc->remoteConfigVariables = SceneRemoteConfigVariables();
    return rc;
  }

  FirebaseAnalytics* AddAnalytics(bool debugLogs = false) {
    engine::BuildScope scope;
    auto* a = engine::GameObject::Create("Analytics")->AddComponent<FirebaseAnalytics>();
    a->debugLogs = debugLogs;
    return a;
  }

  // Any earlier file of that name is replaced. The temporary stream closes at the end of its
  // statement, so the content is complete before the path is returned. A subfolder in the name
  // must already exist.
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = data_->str() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

  // A file that cannot be opened gives an empty list, and a newline at the end of the file adds no
  // empty last line.
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    return out;
  }

  // The whole line has to match, so a longer message that merely contains the text is not counted.
  static int CountLog(const std::string& text) {
    int n = 0;
    for (const engine::LogLine& l : engine::Log::Captured())
      if (l.text == text) ++n;
    return n;
  }
};

}  // namespace services_test
