/*
 * Follows remote settings from the JSON document through the fetch into RemoteConfigManager and on
 * to the key-value store. A key can have a scene value, a copy stored by an earlier run and a
 * fetched value, and the tests pin down which one is read at each moment. They usually serve a
 * document, add the manager and advance half a second, which is enough for the fetch to land. The
 * served file has to be in place before that wait.
 */
#include <filesystem>
#include <string>

#include "engine/core/Find.h"
#include "engine/platform/LaunchOptions.h"

#include "tests/game/services/ServicesFixture.h"

using engine::KeyValueStore;
using P = AD_Placeholders;

namespace services_test {
namespace {

class RemoteConfig : public ServicesTest {
 protected:
  // The service's document, given as on the command line.
  void Serve(const std::string& json) {
    sdk::RemoteConfigService::SetConfigFile(WriteFile("served.json", json));
  }
  // A new run of the game: fresh engine, the store reloaded from disk.
  void Relaunch() {
    // Closing before opening makes the new run read the file instead of values still in memory, so
    // unsaved changes must be saved before this is called.
    RestartEngine();
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(data_->str()));
  }
};

TEST_F(RemoteConfig, SceneEntriesCoverEveryKeyWithItsReadType) {
  auto entries = SceneRemoteConfigVariables();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kAD_PlaceholdersCount));
  // The position in the list must equal the key's enum value. Two keys are integers and the rest
  // booleans, and each name must convert back to the same key.
  for (int i = 0; i < kAD_PlaceholdersCount; ++i) {
    auto key = static_cast<P>(i);
    SCOPED_TRACE(std::string(ToString(key)));
    EXPECT_EQ(entries[static_cast<size_t>(i)].placeholderName, key);
    bool integer = key == P::InterstitialCappingTime || key == P::VersionForUpdate;
    EXPECT_EQ(entries[static_cast<size_t>(i)].variableType,
              integer ? RemoteConfigVariableType::IntegerType : RemoteConfigVariableType::BoolType);
    EXPECT_EQ(AD_PlaceholdersFromString(ToString(key)), key);
  }
}

// The served false must not arrive while offline: BannerShow keeps its scene value true and the
// capping time its 30. Nothing is written to the store either, so a later run cannot mistake scene
// values for fetched ones.
TEST_F(RemoteConfig, FirstRunOfflineKeepsSceneValuesAndStoresNothing) {
  SetOnline(false);
  Serve(R"({"BannerShow": false})");
  RemoteConfigManager* rc = AddRemoteConfig();
  Advance(2.0f);
  EXPECT_FALSE(rc->isInitialized);
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::BannerShow));
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime), 30);
  EXPECT_FALSE(KeyValueStore::HasKey("BannerShow"));
  EXPECT_FALSE(LogContains("RemoteConfigInIt"));
}

TEST_F(RemoteConfig, FetchReplacesValuesAndAMissingKeyTurnsOff) {
  Serve(R"({"BannerShow": false, "ShowAdmobBannerAd": true, "InterstitialCappingTime": 45})");
  RemoteConfigManager* rc = AddRemoteConfig();
  Advance(0.5f);
  ASSERT_TRUE(rc->isInitialized);
  EXPECT_EQ(CountLog("RemoteConfigInIt"), 1);
  EXPECT_FALSE(rc->GetRemoteConfigBoolValue(P::BannerShow));
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::ShowAdmobBannerAd));
  EXPECT_FALSE(rc->GetRemoteConfigBoolValue(P::ShowMaxBannerAd));  // absent: off
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime), 45);
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::VersionForUpdate), 0);  // absent: 0

  // The stored copies follow, booleans as 0 and 1, and survive a restart.
  Relaunch();
  // The fallback of -1 tells a key that was never stored from one stored as 0. ShowMaxBannerAd was
  // absent from the document and still has to be stored as 0.
  EXPECT_EQ(KeyValueStore::GetInt("BannerShow", -1), 0);
  EXPECT_EQ(KeyValueStore::GetInt("ShowAdmobBannerAd", -1), 1);
  EXPECT_EQ(KeyValueStore::GetInt("ShowMaxBannerAd", -1), 0);
  EXPECT_EQ(KeyValueStore::GetInt("InterstitialCappingTime", -1), 45);
  // An equal count means the fetch stored a copy for the absent keys too and added no other
  // entries.
  EXPECT_EQ(KeyValueStore::Keys().size(), static_cast<size_t>(kAD_PlaceholdersCount));
}

// Walks one key through its sources: the capping time is 12 from the store after one frame, then
// 60 once the fetch lands. ShowMaxBannerAd has no stored copy, so it falls back to its scene value
// in the meantime.
TEST_F(RemoteConfig, PreviousRunValuesHoldUntilTheFetchLands) {
  KeyValueStore::SetInt("BannerShow", 0);
  KeyValueStore::SetInt("InterstitialCappingTime", 12);
  ASSERT_TRUE(KeyValueStore::Save());
  Relaunch();
  Serve(R"({"BannerShow": true, "InterstitialCappingTime": 60})");
  RemoteConfigManager* rc = AddRemoteConfig();
  Frames(1);  // started, fetch in flight
  EXPECT_FALSE(rc->isInitialized);
  EXPECT_FALSE(rc->GetRemoteConfigBoolValue(P::BannerShow));
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime), 12);
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::ShowMaxBannerAd));  // not stored: scene value
  Advance(0.5f);
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::BannerShow));
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime), 60);
}

TEST_F(RemoteConfig, ComingOnlineLaterFetchesThroughEverySubscription) {
  SetOnline(false);
  Serve(R"({"HideAllAds": true})");
  RemoteConfigManager* rc = AddRemoteConfig();
  Advance(0.5f);
  ASSERT_FALSE(rc->isInitialized);
  SetOnline(true);
  // The test makes this call itself after switching the network on; the same manager then fetches
  // without being created again.
  rc->InitializeAfterInternet();
  Advance(0.5f);
  EXPECT_TRUE(rc->isInitialized);
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::HideAllAds));
  // The offline run subscribed too, so this completion applied twice.
  EXPECT_EQ(CountLog("RemoteConfigInIt"), 2);
  EXPECT_EQ(KeyValueStore::GetInt("HideAllAds"), 1);
}

// A wrong type does not fail the fetch. The bad key reads as if it were absent, false or 0 rather
// than its scene value, while the valid ShowMaxBannerAd beside it still applies. 2.5 has a
// fraction, and 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647.
TEST_F(RemoteConfig, WrongTypesAreIgnoredWithALogLine) {
  Serve(R"({"BannerShow": "yes", "InterstitialCappingTime": 2.5, "VersionForUpdate": 99999999999,
            "ShowMaxBannerAd": true})");
  RemoteConfigManager* rc = AddRemoteConfig();
  Advance(0.5f);
  ASSERT_TRUE(rc->isInitialized);
  EXPECT_FALSE(rc->GetRemoteConfigBoolValue(P::BannerShow));
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::InterstitialCappingTime), 0);
  EXPECT_EQ(rc->GetRemoteConfigIntegerValue(P::VersionForUpdate), 0);
  EXPECT_TRUE(rc->GetRemoteConfigBoolValue(P::ShowMaxBannerAd));
  EXPECT_TRUE(LogContains("\"BannerShow\" is not a boolean"));
  EXPECT_TRUE(LogContains("\"InterstitialCappingTime\" is not an integer"));
  EXPECT_TRUE(LogContains("\"VersionForUpdate\" is not an integer in range"));
}

TEST_F(RemoteConfig, DocumentComesFromCommandLineThenDataFolderThenPackage) {
  auto fetchOnce = [&] {
    // A new engine is needed for each fetch, because a second manager beside a living one would
    // remove itself.
    RestartEngine();
    RemoteConfigManager* rc = AddRemoteConfig();
    Advance(0.5f);
    return rc->GetRemoteConfigIntegerValue(P::VersionForUpdate);
  };
  // Sources are added from weakest to strongest, each with its own number: packaged 1, data folder
  // 2, launch option 3, served file 4. Each expected number differs from the one before, so a
  // value left from the previous fetch cannot pass for a new one.
  sdk::RemoteConfigService::SetDefaultsFile(
      WriteFile("packaged.json", R"({"VersionForUpdate": 1})"));
  EXPECT_EQ(fetchOnce(), 1);
  WriteFile("remote_config.json", R"({"VersionForUpdate": 2})");
  EXPECT_EQ(fetchOnce(), 2);
  engine::LaunchOptions::Current().remoteConfigPath =
      WriteFile("named.json", R"({"VersionForUpdate": 3})");
  EXPECT_EQ(fetchOnce(), 3);
  Serve(R"({"VersionForUpdate": 4})");
  EXPECT_EQ(fetchOnce(), 4);
  // Without this the named file could still supply 3, and the step down to the data folder's 2
  // would not be tested.
  engine::LaunchOptions::Current().remoteConfigPath.clear();
  // A broken document is passed over, with the file named in the log.
  Serve("{\"VersionForUpdate\": ");
  EXPECT_EQ(fetchOnce(), 2);
  EXPECT_TRUE(LogContains("served.json"));
  // An array is well-formed JSON but holds no keys, so it is passed over like the broken text,
  // leaving the packaged 1.
  WriteFile("remote_config.json", "[1, 2]");
  EXPECT_EQ(fetchOnce(), 1);
  EXPECT_TRUE(LogContains("does not hold a JSON object"));
}

// Reads the real packaged file from the source tree, so a key added to the enum without a default
// there fails here by name.
TEST_F(RemoteConfig, PackagedDefaultsHoldEveryKeyWithTheSceneTypes) {
  auto packaged =
      std::filesystem::path(SPOKES_SOURCE_DIR) / "content/data" / "remote_config_defaults.json";
  sdk::RemoteConfigService::SetDefaultsFile(packaged.lexically_normal().string());
  RemoteConfigManager* rc = AddRemoteConfig();
  Advance(0.5f);
  ASSERT_TRUE(rc->isInitialized);
  EXPECT_FALSE(LogContains("Remote config:"));  // no key of the wrong type
  for (P key : AllAD_Placeholders())
    EXPECT_TRUE(sdk::RemoteConfigService::HasKey(std::string(ToString(key)))) << ToString(key);
}

TEST_F(RemoteConfig, ASecondManagerRemovesItself) {
  RemoteConfigManager* first = AddRemoteConfig();
  // The pointer is not kept because this object is gone after the next frame. The first manager
  // must remain the instance, so references to it stay valid.
  AddRemoteConfig();
  Frames(1);
  EXPECT_EQ(RemoteConfigManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<RemoteConfigManager>().size(), 1u);
}

}  // namespace
}  // namespace services_test
