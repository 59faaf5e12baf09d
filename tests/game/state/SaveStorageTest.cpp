/*
 * Checks how the player's record travels between memory, the key-value store and the older save
 * file. A typical test plants text under the "Json" key or at the legacy path, commits it, calls
 * FreshProcess so that nothing is carried over in memory, and then runs LoadProgress. It judges
 * the outcome from SaveData::Instance(), the raw stored text, the captured log and whatever was
 * set aside. The order matters: a store edit has to be committed with KeyValueStore::Save before
 * FreshProcess, and log capture is restarted where a line from an earlier start could be mistaken
 * for a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/SaveNotice.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

using engine::KeyValueStore;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The ordered json type keeps members in the order of the text, which the member list in the
// first-start test relies on. Stored text that is not JSON makes parse throw, and that fails the
// calling test.
json StoredDocument() {
  return json::parse(KeyValueStore::GetString("Json"));
}

// A SHA-256 digest is 32 bytes, so 64 hex digits. Uppercase digits are refused too, because
// digests are compared as plain strings.
bool IsLowerHexDigest(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The record as its document, digest blanked: what a player would get back
// from it (an absent list and an empty one are stored alike).
std::string Content(SaveData record) {
  // The record was passed by value, so blanking the digest leaves the caller's copy as it was.
  record.hashOfSaveData.clear();
  return SaveDataJson::ToText(record);
}

// Index of the first captured line containing `fragment`, or -1.
int LogIndex(const std::string& fragment) {
  // Tests compare these positions to prove the order of events. Since a missing line gives -1,
  // which is smaller than any real index, a caller has to check the first position for >= 0 before
  // trusting a "<" chain.
  auto lines = engine::Log::Captured();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
  return -1;
}

using SaveStorage = StateTest;

// The expected values are published SHA-256 results, so the digest has to stay plain SHA-256 in
// lowercase hex, with no key or salt mixed in.
TEST(SaveDigest, MatchesTheStandardVectors) {
  EXPECT_EQ(Tovra_SaveLoad::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Tovra_SaveLoad::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveStorage, FirstStartSavesTheNewGameRecord) {
  Tovra_SaveLoad::LoadProgress();
  EXPECT_GE(LogIndex("New Game Creation Successful --> " + LegacyPath()), 0);

  json doc = StoredDocument();
  std::vector<std::string> members;
  for (auto& [key, value] : doc.items())
    members.push_back(key);
  // Comparing vectors checks order as well as names. Members added later belong at the end,
  // because the format test expects the older text to remain an unchanged prefix of the new one.
  EXPECT_EQ(members, (std::vector<std::string>{"RemoveAds",
                                               "CareerLevelsUnlocked",
                                               "OffroadLevelsUnlocked",
                                               "TimeLevelsUnlocked",
                                               "GTLevelsUnlocked",
                                               "extremeUnlocked",
                                               "SelectedAvatar",
                                               "ProfileName",
                                               "ProfileCreated",
                                               "isSound",
                                               "isMusic",
                                               "isVibration",
                                               "isRightControls",
                                               "Coins",
                                               "Players",
                                               "playTime",
                                               "gameModes",
                                               "environments",
                                               "hashOfSaveData",
                                               "dailyRewardsData",
                                               "RacingLevelsData",
                                               "storeData",
                                               "specialLevelsData"}));
  // Unlock counters start at 1, not 0. The out-of-bounds case further down shows a stored
  // GTLevelsUnlocked of 0 coming back as 1.
  for (const char* counter : {"CareerLevelsUnlocked", "OffroadLevelsUnlocked", "TimeLevelsUnlocked",
                              "GTLevelsUnlocked", "extremeUnlocked"})
    EXPECT_EQ(doc[counter], 1) << counter;
  EXPECT_EQ(doc["Coins"], 0);
  EXPECT_EQ(doc["RemoveAds"], false);
  for (const char* on : {"isSound", "isMusic", "isVibration", "isRightControls"})
    EXPECT_EQ(doc[on], true) << on;
  EXPECT_EQ(doc["ProfileName"], "");
  // gameModes, environments and storeData are absent in memory at this point, yet are written as
  // empty arrays like the rest. The stored text therefore cannot tell an absent list from an empty
  // one.
  for (const char* list : {"Players", "playTime", "gameModes", "environments", "RacingLevelsData",
                           "storeData", "specialLevelsData"})
    EXPECT_EQ(doc[list], json::array()) << list;
  EXPECT_EQ(doc["dailyRewardsData"]["rewards"], json::array());
  EXPECT_EQ(doc["dailyRewardsData"]["lastRewardClaimTime"],
            Tovra_DailyRewardsSaveableData::kNeverClaimed);
  EXPECT_TRUE(IsLowerHexDigest(doc["hashOfSaveData"].get<std::string>()));
  // Pretty-printed, so a player's support mail can be read.
  EXPECT_NE(KeyValueStore::GetString("Json").find("\n    \"Coins\": 0"), std::string::npos);

  // In memory the lists that were never built stay absent.
  const SaveData& s = SaveData::Instance();
  // These are optionals, so the test is for presence and not for length. RacingLevelsData differs:
  // a new record already holds it as an empty list.
  EXPECT_FALSE(s.gameModes || s.environments || s.storeData || s.dailyRewardsData.rewards);
  EXPECT_TRUE(s.RacingLevelsData && s.RacingLevelsData->empty());
}

TEST_F(SaveStorage, LegacyFileMovesIntoTheStoreOnce) {
  const std::string legacy =
      "{\n  \"Coins\": 1234,\n  \"ProfileName\": \"Old\",\n  \"CareerLevelsUnlocked\": 9,\n"
      "  \"Players\": [{\"playerName\": \"BMX\", \"playerHealth\": 3, \"isLocked\": false}],\n"
      "  \"hashOfSaveData\": \"whatever\"\n}\n";
  WriteFile(LegacyPath(), legacy);

  Tovra_SaveLoad::LoadProgress();
  // The move copies the file's text byte for byte instead of writing the parsed record out again.
  // The odd spacing, the missing members and the digest "whatever" all survive, which also shows
  // that a digest that does not match is no obstacle to loading.
  EXPECT_EQ(KeyValueStore::GetString("Json"), legacy);
  EXPECT_FALSE(fs::exists(LegacyPath()));
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.Coins, 1234);
  EXPECT_EQ(s.ProfileName, "Old");
  EXPECT_EQ(s.CareerLevelsUnlocked, 9);
  ASSERT_EQ(s.Players.size(), 1u);
  // playerDamage and playerRange are missing from the file's entry, so they take 0.
  EXPECT_EQ(s.Players[0], (PlayerProps{"BMX", 3, 0, 0, false}));
  int read = LogIndex("Old User Get data From Json");
  int deleted = LogIndex("Delete Json File For Old User and Save Data In player Pref");
  int loaded = LogIndex("Game Load Successful --> " + LegacyPath());
  // The text has to be read before the file is deleted, and the delete comes before the load is
  // reported. Checking read >= 0 covers all three, since the other two must be larger.
  EXPECT_TRUE(read >= 0 && read < deleted && deleted < loaded) << read << deleted << loaded;

  FreshProcess();
  // A new capture keeps the first start's "From Json" line out of the search below, which expects
  // that line to be missing.
  engine::Log::BeginCapture();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_GE(LogIndex("Old User Get data From Player Prefs"), 0);
  EXPECT_LT(LogIndex("Old User Get data From Json"), 0);
  EXPECT_EQ(SaveData::Instance().Coins, 1234);
}

// A legacy file found beside the store's record never replaces it: the
// store's is this version's record. The file is kept aside as it was and
// the player told; only a file that was moved in already (its digest in
// the store, its delete lost to a power cut) goes without a word.
TEST_F(SaveStorage, LegacyFileBesideAStoreRecordNeverReplacesIt) {
  // Collects the files set aside in the data folder. rfind with position 0 can match only at the
  // start of the name, so it works as a prefix test.
  auto legacyAside = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(data_->path()))
      if (e.path().filename().string().rfind("SavedGame.json.set-aside-", 0) == 0)
        out.push_back(e.path().string());
    return out;
  };
  // One text that parses, one cut short and one that is not text: whether the file is readable
  // must make no difference to its being kept aside.
  for (const char* legacy : {R"({"Coins": 777})", "{\"Coins\": 7", "\xff not even text"}) {
    SCOPED_TRACE(legacy);
    FreshProcess();
    SaveData::Instance().Coins = 5003;
    Tovra_SaveLoad::SaveProgress();
    WriteFile(LegacyPath(), legacy);

    FreshProcess();
    Tovra_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance().Coins, 5003);
    EXPECT_FALSE(fs::exists(LegacyPath()));
    std::vector<std::string> aside = legacyAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), legacy);
    // The notice has to name the kept file, so that the player can find it.
    EXPECT_NE(SaveNotice::Shown().find(fs::path(aside[0]).filename().string()), std::string::npos)
        << SaveNotice::Shown();
    // Without this the next pass would count two kept files and fail the size check.
    fs::remove(aside[0]);
  }

  // Moved in, then a power cut before the file's delete reached the disk:
  // the digest went out in the record's own commit, so the file that comes
  // back is known for what it is.
  KeyValueStore::DeleteAll();
  KeyValueStore::Save();
  FreshProcess();
  WriteFile(LegacyPath(), R"({"Coins": 40})");
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 40);
  FreshProcess();
  // Checked before the next LoadProgress, so the key can only have come from what the first start
  // committed. It is still there although that start has already deleted the file.
  EXPECT_TRUE(KeyValueStore::HasKey(Tovra_SaveLoad::kMigratedFileKey));
  // The same bytes as before, hence the same digest. Coins would be 40 even if the file were moved
  // in a second time; the empty set-aside list below shows that the file was recognised and not
  // treated as a stranger.
  WriteFile(LegacyPath(), R"({"Coins": 40})");
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 40);
  EXPECT_FALSE(fs::exists(LegacyPath()));
  EXPECT_TRUE(legacyAside().empty());
}

TEST_F(SaveStorage, UnreadableLegacyFileIsKeptAndTheStoreLoads) {
  SaveData::Instance().Coins = 9;
  Tovra_SaveLoad::SaveProgress();
  // A directory with something in it stands at the file's path. It cannot be read as a file, and a
  // plain non-recursive remove fails on it as well.
  fs::create_directories(fs::path(LegacyPath()) / "inside");

  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 9);
  EXPECT_TRUE(fs::exists(LegacyPath()));
  EXPECT_TRUE(LogContains("cannot read " + LegacyPath()));
}

// A legacy file that cannot be deleted (here made immutable) must not be
// moved in again at the next start over the progress saved since.
TEST_F(SaveStorage, UndeletableLegacyFileIsNotMovedInTwice) {
  WriteFile(LegacyPath(), R"({"Coins": 50})");
  const std::string pin = "chattr +i '" + LegacyPath() + "' 2>/dev/null";
  const std::string unpin = "chattr -i '" + LegacyPath() + "' 2>/dev/null";
  // Setting the immutable flag needs Linux, sufficient privilege and a file system that supports
  // it, so a failure here skips the test instead of failing it.
  if (std::system(pin.c_str()) != 0) GTEST_SKIP() << "cannot make a file immutable here";
  // The destructor clears the flag even when an ASSERT leaves the test early; otherwise the file
  // would stay behind and resist any later cleanup.
  struct Unpin {
    std::string command;
    ~Unpin() { (void)std::system(command.c_str()); }
  } unpinLater{unpin};

  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 50);
  EXPECT_TRUE(fs::exists(LegacyPath()));
  EXPECT_TRUE(LogContains("cannot delete " + LegacyPath()));
  // 60 is progress newer than the file's 50. If the next start moved the file in again, Coins
  // would fall back to 50.
  SaveData::Instance().Coins = 60;
  Tovra_SaveLoad::SaveProgress();

  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 60);

  // Cleared by hand here so that the next start can delete the file. The destructor runs the same
  // command later and ignores its result.
  ASSERT_EQ(std::system(unpin.c_str()), 0);
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 60);
  EXPECT_FALSE(fs::exists(LegacyPath()));
  // Once the file is really gone, the remembered digest has no more use and is dropped from the
  // store.
  EXPECT_FALSE(KeyValueStore::HasKey(Tovra_SaveLoad::kMigratedFileKey));
}

TEST_F(SaveStorage, DigestFollowsProgressNotProfile) {
  SaveData& s = SaveData::Instance();
  Tovra_SaveLoad::SaveProgress();
  std::string first = StoredDocument()["hashOfSaveData"];

  s.ProfileName = "Ana";
  s.SelectedAvatar = 4;
  s.ProfileCreated = true;
  Tovra_SaveLoad::SaveProgress();
  // The digest is taken over a copy of the record that leaves out ProfileName, SelectedAvatar and
  // ProfileCreated, so changing those three alone gives the same digest, while the text itself
  // does change.
  EXPECT_EQ(StoredDocument()["hashOfSaveData"], first);
  EXPECT_EQ(StoredDocument()["ProfileName"], "Ana");

  s.Coins = 10;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_NE(StoredDocument()["hashOfSaveData"], first);
}

// Each case edits a valid document in a way that must still count as a clean read: nothing is set
// aside and the stored text is not touched. An edited or missing digest is among them, so neither
// is treated as damage.
TEST_F(SaveStorage, DocumentsThatReadCleanlyLoadAsWritten) {
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    std::function<void(const SaveData&)> check;
  };
  const std::vector<Case> cases = {
      {"edited digest", [](json& d) { d["hashOfSaveData"] = "0000"; },
       [](const SaveData& s) { EXPECT_EQ(s.hashOfSaveData, "0000"); }},
      {"no digest", [](json& d) { d.erase("hashOfSaveData"); },
       [](const SaveData& s) { EXPECT_EQ(s.Coins, 77); }},
      {"written before the store existed", [](json& d) { d.erase("storeData"); },
       [](const SaveData& s) { EXPECT_FALSE(s.storeData.has_value()); }},
      {"a member from a newer version",
       [](json& d) {
         // An unknown member is skipped on reading but survives in the store, because a clean load
         // writes nothing back.
         d["futureThing"] = json::array({1, 2});
       },
       [](const SaveData& s) { EXPECT_EQ(s.Coins, 77); }},
      {"integral float", [](json& d) { d["Coins"] = 77.0; },
       [](const SaveData& s) { EXPECT_EQ(s.Coins, 77); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SaveData::Instance().Coins = 77;
    // 61.3 has no exact binary form, so this also checks that the float survives the trip through
    // text and compares equal afterwards.
    SaveData::Instance().RacingLevelsData = std::vector<RacingLevelProps>{{0, false, 61.3f}};
    json doc = SaveDataJson::ToJson(SaveData::Instance());
    c.edit(doc);
    // Indented by 2 where the game writes 4. A load that rewrote the record would change the text
    // even with equal values, so the comparison at the end of the loop would catch it.
    KeyValueStore::SetString("Json", doc.dump(2));
    KeyValueStore::Save();

    FreshProcess();
    engine::Log::BeginCapture();
    Tovra_SaveLoad::LoadProgress();
    const SaveData& s = SaveData::Instance();
    EXPECT_EQ(s.Coins, 77);
    EXPECT_EQ(s.RacingLevelsData, (std::vector<RacingLevelProps>{{0, false, 61.3f}}));
    c.check(s);
    EXPECT_TRUE(SetAsideKeys().empty());
    EXPECT_EQ(KeyValueStore::GetString("Json"), doc.dump(2)) << "a clean load must not rewrite";
  }
}

// Each case has to end three ways at once: the readable parts are loaded, the original text is
// kept whole, and a mended record is stored that the next start reads without complaint. Bad
// values fall back to a default or to the nearest bound; they never abort the load.
TEST_F(SaveStorage, HostileDocumentsLoadWhatCanBeReadAndKeepTheText) {
  std::string hugeList = "{\"Coins\": 5, \"playTime\": [";
  for (int i = 0; i < 200000; ++i)
    hugeList += (i ? ",7" : "7");
  hugeList += "]}";
  // Unknown members would be ignored, but each costs a look through those
  // before it: a few hundred thousand of them made every start take a minute.
  std::string manyMembers = "{\"Coins\": 5";
  // The "<=" adds kMaxMembers + 1 members on top of Coins, so the limit is certainly passed. Coins
  // stands first and is therefore read before the limit is reached.
  for (std::size_t i = 0; i <= SaveDataJson::kMaxMembers; ++i)
    manyMembers += ", \"m" + std::to_string(i) + "\": 1";
  manyMembers += "}";
  // Near the size limit: a million objects, in a list the record has and in
  // one it does not. Once, each closing one was a look through the list.
  std::string manyObjects = "{\"future\": [";
  // Each list is 600000 pairs of braces and 599999 commas, about 1.8 MB. Coins sits between the
  // two, so reading 8 proves that the reader got past the unknown list.
  for (int i = 0; i < 600000; ++i)
    manyObjects += i ? ",{}" : "{}";
  manyObjects += "], \"Coins\": 8, \"Players\": [";
  for (int i = 0; i < 600000; ++i)
    manyObjects += i ? ",{}" : "{}";
  manyObjects += "]}";
  // The name alone fills kMaxTextBytes, so the whole text is over the limit. Such text is not read
  // at all: the case expects a new-game record, without even the Coins of 5 at its start.
  const std::string tooLong =
      "{\"Coins\": 5, \"ProfileName\": \"" + std::string(SaveDataJson::kMaxTextBytes, 'a') + "\"}";
  // 100000 nested lists would exhaust the stack of a reader that recursed once per level.
  std::string deep =
      "{\"Coins\": 3, \"Players\": " + std::string(100000, '[') + std::string(100000, ']') + "}";

  struct Case {
    const char* name;
    std::string text;
    std::function<void(const SaveData&)> check;
  };
  // The lambdas below capture this by reference, so it has to be declared before the cases and
  // outlive them.
  const SaveData fresh;
  const std::vector<Case> cases = {
      // What was read whole before the break is kept; the list cut in half is not.
      {"cut off", "{\"Coins\": 5, \"Players\": [{\"playerName\": \"a\", \"isLocked\": false}, {",
       [&](const SaveData& s) {
         EXPECT_EQ(s.Coins, 5);
         EXPECT_TRUE(s.Players.empty());
       }},
      {"cut off inside a nested record",
       R"({"Coins": 9, "dailyRewardsData": {"rewards": [{"name": "Day", "isClaimed": true}],
           "lastRewardClaimTime": "2026-06-)",
       [&](const SaveData& s) {
         EXPECT_EQ(s.Coins, 9);
         // The rewards list was complete, but the record around it never closed. A nested record
         // counts only as a whole, so all of it stays at its defaults.
         EXPECT_EQ(s.dailyRewardsData, fresh.dailyRewardsData);
       }},
      {"a byte that is not UTF-8",
       "{\"Coins\": 6, \"ProfileName\": \"Jo\xe9\", \"GTLevelsUnlocked\": 4}",
       [](const SaveData& s) {
         EXPECT_EQ(s.Coins, 6);
         // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8. Only that byte is lost: the
         // rest of the name and the members after it are still read.
         EXPECT_EQ(s.ProfileName, "Jo\xEF\xBF\xBD");
         EXPECT_EQ(s.GTLevelsUnlocked, 4);
       }},
      {"many empty objects", manyObjects,
       [](const SaveData& s) {
         EXPECT_EQ(s.Coins, 8);
         // The 600000 entries are cut to kMaxListLength, not thrown away as a whole.
         EXPECT_EQ(s.Players.size(), SaveDataJson::kMaxListLength);
       }},
      {"empty", "", [&](const SaveData& s) { EXPECT_EQ(Content(s), Content(fresh)); }},
      {"not an object", "[1, 2, 3]",
       [&](const SaveData& s) { EXPECT_EQ(Content(s), Content(fresh)); }},
      {"binary junk", std::string("\xff\xfe{\x00\x01", 5),
       [&](const SaveData& s) { EXPECT_EQ(Content(s), Content(fresh)); }},
      {"coins as text", R"({"Coins": "12", "CareerLevelsUnlocked": 5})",
       [](const SaveData& s) {
         // Text is not converted to a number, even when it spells one, so "12" leaves Coins at its
         // new-game value.
         EXPECT_EQ(s.Coins, 0);
         EXPECT_EQ(s.CareerLevelsUnlocked, 5);
       }},
      {"players as an object", R"({"Players": {"a": 1}, "Coins": 7, "isSound": "yes"})",
       [](const SaveData& s) {
         EXPECT_TRUE(s.Players.empty());
         EXPECT_EQ(s.Coins, 7);
         EXPECT_TRUE(s.isSound);
       }},
      {"counters out of bounds",
       R"({"Coins": -5, "CareerLevelsUnlocked": 1000, "GTLevelsUnlocked": 0,
           "extremeUnlocked": 99999999999, "OffroadLevelsUnlocked": 1e300,
           "TimeLevelsUnlocked": 12.5, "SelectedAvatar": -3})",
       [](const SaveData& s) {
         // Whole numbers that fit an int are clamped: -5 becomes 0, 1000 becomes 70, and 0 becomes
         // 1 for an unlock counter. Values that are not usable ints, here 99999999999, 1e300 and
         // 12.5, are dropped instead, and the counter keeps its starting 1.
         EXPECT_EQ(s.Coins, 0);
         EXPECT_EQ(s.CareerLevelsUnlocked, 70);
         EXPECT_EQ(s.GTLevelsUnlocked, 1);
         EXPECT_EQ(s.extremeUnlocked, 1);
         EXPECT_EQ(s.OffroadLevelsUnlocked, 1);
         EXPECT_EQ(s.TimeLevelsUnlocked, 1);
         EXPECT_EQ(s.SelectedAvatar, 0);
       }},
      {"bad elements keep their place",
       R"({"Players": [5, {"playerName": "b", "isLocked": false, "playerRange": "far"}],
           "playTime": [3, "x", -1, 4],
           "RacingLevelsData": [{"levelNo": 2, "islooked": false, "levelBestTime": -1}]})",
       [](const SaveData& s) {
         // The stray 5 becomes a default entry instead of vanishing, so "b" stays at index 1.
         // Dropping bad elements would shift the later ones onto the wrong index.
         EXPECT_EQ(s.Players, (std::vector<PlayerProps>{{}, {"b", 0, 0, 0, false}}));
         // Both "x" and -1 turn into 0, and the 4 keeps index 3.
         EXPECT_EQ(s.playTime, (std::vector<int>{3, 0, 0, 4}));
         EXPECT_EQ(s.RacingLevelsData, (std::vector<RacingLevelProps>{{2, false, 0.0f}}));
       }},
      {"nulls", R"({"gameModes": null, "ProfileName": null, "dailyRewardsData": null, "Coins": 4})",
       [](const SaveData& s) {
         // A null leaves the list absent, just as if the member had not been written.
         EXPECT_FALSE(s.gameModes.has_value());
         EXPECT_EQ(s.dailyRewardsData, Tovra_DailyRewardsSaveableData());
         EXPECT_EQ(s.Coins, 4);
       }},
      {"huge list", hugeList,
       [](const SaveData& s) {
         EXPECT_EQ(s.Coins, 5);
         EXPECT_EQ(s.playTime, std::vector<int>(SaveDataJson::kMaxListLength, 7));
       }},
      {"too many members", manyMembers, [](const SaveData& s) { EXPECT_EQ(s.Coins, 5); }},
      {"past the size limit", tooLong,
       [&](const SaveData& s) { EXPECT_EQ(Content(s), Content(fresh)); }},
      {"deep nesting", deep,
       [](const SaveData& s) {
         EXPECT_EQ(s.Coins, 3);
         // The outermost list holds one element, which is itself a list and not a player, so it
         // takes its place as a single default entry.
         EXPECT_EQ(s.Players, std::vector<PlayerProps>(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    // The text goes in raw, bypassing the writer. The "binary junk" case is built with an explicit
    // length because it contains a NUL, and the bytes after that must come back too for the
    // comparison below to hold.
    KeyValueStore::SetString("Json", c.text);
    KeyValueStore::Save();

    FreshProcess();
    engine::Log::BeginCapture();
    Tovra_SaveLoad::LoadProgress();
    c.check(SaveData::Instance());

    // Kept aside where no save overwrites it: large text in a file, so that
    // starts do not read it again and again.
    std::vector<std::string> aside = SetAsideKeys();
    std::vector<std::string> files = SetAsideFiles();
    // The limit itself still counts as small: only text longer than kSetAsideInStoreBytes goes to
    // a file. Exactly one of the two places may hold the text, never both.
    const bool large = c.text.size() > Tovra_SaveLoad::kSetAsideInStoreBytes;
    ASSERT_EQ(aside.size(), large ? 0u : 1u);
    ASSERT_EQ(files.size(), large ? 1u : 0u);
    const std::string name = large ? files[0] : aside[0];
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE((large ? ReadFile(name) : KeyValueStore::GetString(name)) == c.text);
    EXPECT_TRUE(LogContains(name));
    EXPECT_NE(SaveNotice::Shown().find("could not be read"), std::string::npos)
        << SaveNotice::Shown();

    // What is stored now is the mended record; the next start reads it
    // cleanly and leaves the kept text alone.
    SaveData mended = SaveData::Instance();
    FreshProcess();
    Tovra_SaveLoad::LoadProgress();
    // Compared through Content because a list absent in memory is stored as [] and comes back
    // empty; comparing the records directly would see a difference there.
    EXPECT_EQ(Content(SaveData::Instance()), Content(mended));
    EXPECT_EQ(SetAsideKeys(), aside);
    EXPECT_EQ(SetAsideFiles(), files);
    // Set-aside keys live in the same store, so this clears them as well, while set-aside files
    // have to be removed one by one. The counts for the next case depend on both.
    KeyValueStore::DeleteAll();
    KeyValueStore::Save();
    for (const std::string& f : files)
      fs::remove(f);
  }
}

TEST_F(SaveStorage, OnlyTheNewestUnreadableTextsAreKept) {
  std::vector<std::string> kept;
  for (int start = 0; start < 5; ++start) {
    // Numbering the texts lets the end of the test tell which ones survived. Nothing waits between
    // starts, so texts set aside within the same second still need keys of their own, or the count
    // below falls short.
    KeyValueStore::SetString("Json", "not a record " + std::to_string(start));
    KeyValueStore::Save();
    FreshProcess();
    engine::Log::BeginCapture();
    Tovra_SaveLoad::LoadProgress();
    std::vector<std::string> aside = SetAsideKeys();
    // The one found now is among those kept, and the oldest went with a word.
    ASSERT_EQ(aside.size(), std::min<std::size_t>(start + 1, Tovra_SaveLoad::kKeepSetAside));
    kept.push_back(KeyValueStore::GetString(aside.back()));
    // With three kept, the starts numbered 3 and 4 are the ones that push out an older text, and
    // each has to log it.
    if (start >= static_cast<int>(Tovra_SaveLoad::kKeepSetAside)) {
      EXPECT_TRUE(LogContains("dropped the unreadable save kept as"));
    }
    FreshProcess();
  }
  std::vector<std::string> texts;
  for (const std::string& key : SetAsideKeys())
    texts.push_back(KeyValueStore::GetString(key));
  // Sorted so that the check depends on which texts are left and not on the order of their keys.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"not a record 2", "not a record 3", "not a record 4"}));
}

// Large unreadable text an earlier build kept as a store key was read at
// every start: it moves out to a file, and the small ones stay.
TEST_F(SaveStorage, LargeTextKeptAsideInTheStoreMovesToAFile) {
  // One byte over the limit, the smallest size that has to move out. The second key, holding a
  // single brace, is the one that has to stay.
  const std::string large(Tovra_SaveLoad::kSetAsideInStoreBytes + 1, '{');
  KeyValueStore::SetString(std::string(Tovra_SaveLoad::kSetAsidePrefix) + "20260101T000000Z",
                           large);
  KeyValueStore::SetString(std::string(Tovra_SaveLoad::kSetAsidePrefix) + "20260102T000000Z", "{");
  SaveData::Instance().Coins = 12;
  // This save also commits the two keys set above, so the next start finds them.
  Tovra_SaveLoad::SaveProgress();

  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 12);
  // Looking only after another fresh start proves that the key's removal was committed and not
  // just made in memory.
  FreshProcess();
  EXPECT_EQ(SetAsideKeys(), std::vector<std::string>{std::string(Tovra_SaveLoad::kSetAsidePrefix) +
                                                     "20260102T000000Z"});
  std::vector<std::string> files = SetAsideFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(ReadFile(files[0]) == large);
}

TEST_F(SaveStorage, DeleteProgressRemovesOnlyTheLegacyFile) {
  Tovra_SaveLoad::SaveProgress();
  WriteFile(LegacyPath(), "{}");
  Tovra_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(LegacyPath()));
  // A second call with no file left must pass quietly.
  Tovra_SaveLoad::DeleteProgress();
  EXPECT_TRUE(KeyValueStore::HasKey("Json"));
  FreshProcess();
  EXPECT_TRUE(KeyValueStore::HasKey("Json"));
}

TEST_F(SaveStorage, TestingSwitchKeepsTheRecordInTheFile) {
  GameManager::Instance().isSaveDataTesting = true;
  Tovra_SaveLoad::LoadProgress();
  EXPECT_TRUE(LogContains("New Game Creation Successful --> " + LegacyPath()));
  // With the switch on, the file takes the store's place entirely, so not even the first save may
  // create the key.
  EXPECT_FALSE(KeyValueStore::HasKey("Json"));
  SaveData::Instance().Coins = 3;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_EQ(json::parse(ReadFile(LegacyPath()))["Coins"], 3);

  FreshProcess();
  // The switch belongs to GameManager and not to the saved record, so it is set again before this
  // load. Without it the load would take the normal path and move the file into the store.
  GameManager::Instance().isSaveDataTesting = true;
  Tovra_SaveLoad::LoadProgress();
  EXPECT_TRUE(LogContains("Game Load Successful --> " + LegacyPath()));
  EXPECT_EQ(SaveData::Instance().Coins, 3);
  EXPECT_TRUE(fs::exists(LegacyPath()));
}

TEST_F(SaveStorage, DumpShowsSessionStateAndStoredRecord) {
  auto section = [](const std::string& name) {
    for (const auto& [n, fn] : engine::Diagnostics::Sections())
      if (n == name) return fn();
    // The fallback value is null, which is also what the first check below expects. Recording a
    // failure keeps a missing section from passing as an empty one.
    ADD_FAILURE() << "no section " << name;
    return json();
  };
  // Nothing has been saved yet, so there is no stored record to show.
  EXPECT_TRUE(section("save").is_null());
  GameManager::Instance().selectedLevel = 6;
  GameManager::Instance().currentGameMode = GameMode::Racing;
  json game = section("game");
  // Counts the members of the game section, so adding or removing one there means changing this
  // number.
  EXPECT_EQ(game.size(), 42u);
  EXPECT_EQ(game["specialLevelGridMode"], 0);
  EXPECT_EQ(game["selectedLevel"], 6);
  // Enums appear in the dump as their numbers; Racing is 4.
  EXPECT_EQ(game["currentGameMode"], 4);
  EXPECT_EQ(game["currentSelectedEnvironment"], 1);

  SaveData::Instance().Coins = 42;
  Tovra_SaveLoad::SaveProgress();
  SaveData::Instance().Coins = 43;  // not saved: the dump shows what is stored
  EXPECT_EQ(section("save"), StoredDocument());
  EXPECT_EQ(section("save")["Coins"], 42);
}

}  // namespace
}  // namespace state_test
