#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "game/state/SaveData.h"
#include "game/state/SaveNotice.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

class SaveFailure : public StateTest {
 protected:
  std::string Db() const { return (data_->path() / "prefs.db").string(); }
  std::string Away() const { return (data_->path() / "away.db").string(); }

  // A second connection, as another program would write to the file.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
    sqlite3_free(err);
    sqlite3_close(db);
  }

  // No database yet, as before the very first start.
  void RemoveDb() {
    KeyValueStore::Close();
    for (const char* suffix : {"", "-wal", "-shm"})
      fs::remove(Db() + suffix);
  }

  // The player's record, saved and committed, then the store closed.
  void SaveCoins(int coins) {
    SaveData::Instance().Coins = coins;
    Tovra_SaveLoad::SaveProgress();
    KeyValueStore::Close();
  }
  // Moves the database out of the way and puts a folder in its place.
  void BlockWithFolder() {
    fs::rename(Db(), Away());
    fs::create_directory(Db());
  }
  void Unblock() {
    fs::remove(Db());
    fs::rename(Away(), Db());
  }
  // A start of the game whose store cannot be opened.
  void StartUnopened() {
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    ExpectError("cannot open " + Db());
    EXPECT_FALSE(KeyValueStore::Open(data_->str()));
    Tovra_SaveLoad::LoadProgress();
  }
  static int StoredCoins() {
    return nlohmann::json::parse(KeyValueStore::GetString("Json"))["Coins"].get<int>();
  }
};

TEST_F(SaveFailure, LegacyFileStaysUntilTheStoreHasCommittedIt) {
  RemoveDb();
  fs::create_directory(Db());
  WriteFile(LegacyPath(), R"({"Coins": 1234, "CareerLevelsUnlocked": 9})");
  StartUnopened();
  EXPECT_EQ(SaveData::Instance().Coins, 1234);
  EXPECT_TRUE(fs::exists(LegacyPath())) << "deleted although the store has nothing";

  // Still blocked: the file stays through further saves.
  SaveData::Instance().Coins = 1300;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_TRUE(fs::exists(LegacyPath()));

  fs::remove(Db());
  SaveData::Instance().Coins = 1310;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_FALSE(fs::exists(LegacyPath()));
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 1310);
  EXPECT_EQ(SaveData::Instance().CareerLevelsUnlocked, 9);
}

// A store that cannot be opened or written: the player is told why on
// screen, whatever screen it is; nothing stored is overwritten; and the next
// save that can land does, taking the notice away.
TEST_F(SaveFailure, UnsaveableStoreTellsThePlayerAndKeepsTheRecord) {
  SaveCoins(500);
  BlockWithFolder();
  StartUnopened();
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_NE(SaveNotice::Shown().find("cannot be saved: prefs.db is a folder"), std::string::npos)
      << SaveNotice::Shown();
  EXPECT_EQ(Tovra_SaveLoad::SaveProblem(), "prefs.db is a folder");
  // The notice is carried from screen to screen.
  engine::SceneManager::Register("NoticeTestScene", [] {});
  engine::SceneManager::LoadScene("NoticeTestScene");
  Frames(1);
  EXPECT_NE(SaveNotice::Shown(), "");

  // The new game in memory never replaces the record the file holds, and
  // the notice keeps trying without the player doing anything.
  SaveData::Instance().Coins = 7;
  Tovra_SaveLoad::SaveProgress();
  Unblock();
  Advance(SaveNotice::kRetrySeconds + 0.5f);
  EXPECT_EQ(SaveNotice::Shown(), "");
  EXPECT_EQ(Tovra_SaveLoad::SaveProblem(), "");
  EXPECT_EQ(StoredCoins(), 500);
  EXPECT_EQ(SaveData::Instance().Coins, 500) << "the player's record is back in play";

  // A write refused while playing: the record stays as last saved, and goes
  // in as soon as a save can land.
  Exec("CREATE TRIGGER poison BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END");
  ExpectError("save to " + Db() + " failed");
  SaveData::Instance().Coins = 650;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_NE(SaveNotice::Shown().find("cannot be saved"), std::string::npos);
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 500);
  SaveData::Instance().Coins = 660;
  Tovra_SaveLoad::SaveProgress();
  Exec("DROP TRIGGER poison");
  Tovra_SaveLoad::SaveProgress();
  EXPECT_EQ(SaveNotice::Shown(), "");
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 660);
}

TEST_F(SaveFailure, ForeignDatabaseIsLeftAsItWas) {
  RemoveDb();
  Exec("CREATE TABLE kv(a, b); INSERT INTO kv VALUES('theirs', 1)");
  const std::string before = ReadFile(Db());
  StartUnopened();
  EXPECT_NE(SaveNotice::Shown().find("prefs.db holds a table this game did not make"),
            std::string::npos)
      << SaveNotice::Shown();
  SaveData::Instance().Coins = 9;
  Tovra_SaveLoad::SaveProgress();
  KeyValueStore::Close();
  EXPECT_TRUE(ReadFile(Db()) == before) << "the other program's file was changed";
}

}  // namespace
}  // namespace state_test
