#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/state/SaveData.h"
#include "game/state/SaveNotice.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

// Runs `body` in a child process with mounts of its own, so that it may put
// a small or a read-only file system over a folder as a player's machine
// would have it. `body` returns what went wrong, empty when nothing did.
// nullopt: this machine does not allow it.
std::optional<std::string> WithOwnMounts(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // What waits in the buffers would otherwise be written twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::close(pipeFds[0]);
    auto write = [&](const std::string& text) {
      (void)!::write(pipeFds[1], text.data(), text.size());
      ::_exit(0);
    };
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(3);
    if (uid != 0) {
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(3);
    write(body());
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return report + " (the child process ended with status " + std::to_string(status) + ")";
  return report;
}

// Notes each expectation that fails, for a child process to report.
struct Checks {
  std::string failed;
  void operator()(bool ok, const std::string& what) {
    if (!ok) failed += what + "; ";
  }
};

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

// A store this game cannot use as it is (here one flipped byte in a
// column's name): kept aside as it was, its record read into a new store,
// the player told, and the game saves again.
TEST_F(SaveFailure, UnusableStoreIsSetAsideAndTheGameSavesAgain) {
  SaveCoins(5003);
  Exec("ALTER TABLE kv RENAME COLUMN key TO kfy");
  const std::string before = ReadFile(Db());
  GameManager::ResetForTests();
  SaveData::Instance() = SaveData();
  EXPECT_TRUE(KeyValueStore::Open(data_->str()));
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 5003);
  const std::string aside = KeyValueStore::MovedAside();
  ASSERT_NE(aside, "");
  EXPECT_TRUE(ReadFile(aside) == before) << "the unusable file was changed";
  EXPECT_NE(SaveNotice::Shown().find("kept as " + fs::path(aside).filename().string()),
            std::string::npos)
      << SaveNotice::Shown();
  SaveData::Instance().Coins = 5010;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_EQ(Tovra_SaveLoad::SaveProblem(), "");
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 5010);
}

// A full disk at start: the record is read without writing and shown, the
// player is told it cannot be saved, and it is saved once there is room.
TEST_F(SaveFailure, FullDiskShowsTheRecordAndSavesOnceThereIsRoom) {
  SaveCoins(4321);
  const fs::path full = data_->path() / "full";
  fs::create_directory(full);
  std::optional<std::string> report = WithOwnMounts([&]() -> std::string {
    Checks check;
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) return "cannot mount";
    fs::copy_file(Db(), full / "prefs.db");
    {
      std::ofstream filler(full / "filler", std::ios::binary);
      std::string block(4096, 'x');
      while (filler.write(block.data(), block.size())) {
      }
    }
    engine::Platform::ResetForTests();
    engine::ApplicationOptions options;
    options.dataDir = full.string();
    options.headless = true;
    check(engine::Application::Init(options), "the game did not start");
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    KeyValueStore::Open(full.string());
    Tovra_SaveLoad::LoadProgress();
    check(SaveData::Instance().Coins == 4321,
          "coins shown: " + std::to_string(SaveData::Instance().Coins));
    SaveData::Instance().Coins = 4400;
    Tovra_SaveLoad::SaveProgress();
    check(SaveNotice::Shown().find("cannot be saved") != std::string::npos,
          "notice: " + SaveNotice::Shown());
    fs::remove(full / "filler");
    Advance(SaveNotice::kRetrySeconds + 0.5f);
    check(SaveNotice::Shown().empty(), "still shown: " + SaveNotice::Shown());
    KeyValueStore::Close();
    SaveData::Instance() = SaveData();
    KeyValueStore::Open(full.string());
    Tovra_SaveLoad::LoadProgress();
    check(SaveData::Instance().Coins == 4400,
          "coins after the retry: " + std::to_string(SaveData::Instance().Coins));
    return check.failed;
  });
  if (!report) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(*report, "");
}

// A read-only data folder: the game starts, shows the record, and tells the
// player on screen that nothing can be saved.
TEST_F(SaveFailure, ReadOnlyDataFolderShowsTheRecordAndTellsThePlayer) {
  SaveCoins(777);
  std::optional<std::string> report = WithOwnMounts([&]() -> std::string {
    Checks check;
    const std::string dir = data_->str();
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      return "cannot mount";
    engine::Platform::ResetForTests();
    engine::ApplicationOptions options;
    options.dataDir = dir;
    options.headless = true;
    check(engine::Application::Init(options), "the game did not start");
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    KeyValueStore::Open(dir);
    Tovra_SaveLoad::LoadProgress();
    check(SaveData::Instance().Coins == 777,
          "coins shown: " + std::to_string(SaveData::Instance().Coins));
    check(SaveNotice::Shown().find("the data folder cannot be written") != std::string::npos,
          "notice: " + SaveNotice::Shown());
    return check.failed;
  });
  if (!report) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(*report, "");
}

// A log that is a folder: the file itself is read and shown.
TEST_F(SaveFailure, LogThatIsAFolderStillShowsTheRecord) {
  SaveCoins(321);
  fs::create_directory(Db() + "-wal");
  GameManager::ResetForTests();
  SaveData::Instance() = SaveData();
  ExpectError("cannot open " + Db());
  EXPECT_FALSE(KeyValueStore::Open(data_->str()));
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 321);
  SaveData::Instance().Coins = 330;
  Tovra_SaveLoad::SaveProgress();
  EXPECT_NE(SaveNotice::Shown().find("cannot be saved"), std::string::npos);
  fs::remove(Db() + "-wal");
  Advance(SaveNotice::kRetrySeconds + 0.5f);
  EXPECT_EQ(SaveNotice::Shown(), "");
  FreshProcess();
  Tovra_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 330);
}

}  // namespace
}  // namespace state_test
