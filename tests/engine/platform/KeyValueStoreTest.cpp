/*
 * Checks the engine's saved key/value store by driving its static calls and then examining the
 * SQLite file they leave behind. Most tests open the store on the fixture's private folder, set or
 * delete keys, save, and compare what a reopened store returns with what a separate connection
 * reads. Values live in memory until Save, so the order of Set, Save, Close and Open decides what
 * each expectation means. The later tests damage, replace or block the file and check which rows
 * survive, where the old file goes and what problem is reported.
 */
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/PlatformFixture.h"

using engine::KeyValueStore;
using engine::Log;

namespace platform_test {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public PlatformFixture {
 protected:
  // Open takes the folder and the store picks the file name inside it, so this must stay in step
  // with the name the store uses.
  std::string Db() const { return Path("prefs.db"); }

  // A second connection, as another process would see the file.
  std::vector<std::string> Query(const std::string& sql) {
    // sqlite3_open creates a missing file, so this helper can also build a database before the
    // store first opens it.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    EXPECT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // Without captures the lambda converts to the plain function pointer SQLite wants, so the
    // vector travels through the void pointer. Columns are appended flat, row after row: two rows
    // of two columns give four strings. Returning anything but 0 would abort the query.
    auto collect = [](void* out, int n, char** values, char**) {
      for (int i = 0; i < n; ++i)
        static_cast<std::vector<std::string>*>(out)->push_back(values[i] ? values[i] : "NULL");
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &err), SQLITE_OK) << (err ? err : "");
    // The error text is allocated by SQLite and must go back through its own free, which accepts
    // null when nothing failed.
    sqlite3_free(err);
    sqlite3_close(db);
    return rows;
  }

  // rfind with position 0 can match only at the start, so it works as a prefix test. The order of
  // the result is whatever the directory gives.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
        found.push_back(e.path());
    return found;
  }
};

// Keys and values that would break quoted SQL or C strings.
const std::string kOddKey = "it's \"odd\"; DROP TABLE kv; --";
// The space after \xfe also ends the hex escape; without it the e of "end" would be read as
// another hex digit.
constexpr char kOddBytes[] = "quote' \"dq\" \0nul \xff\xfe end";
// The explicit length carries the text past its embedded zero byte, where a plain C string
// constructor would stop; the minus 1 drops the closing terminator.
const std::string kOddValue(kOddBytes, sizeof kOddBytes - 1);

TEST_F(KeyValueStoreTest, SavedValuesSurviveCloseAndReopen) {
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  KeyValueStore::SetString(kOddKey, kOddValue);
  KeyValueStore::SetString("Empty", "");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  KeyValueStore::SetInt("Coins", -2147483647 - 1);
  KeyValueStore::SetFloat("Volume", 0.3f);
  KeyValueStore::SetInt("Gone", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // The second save must change rows already on disk, one deleted and one overwritten, not just
  // add new ones.
  KeyValueStore::DeleteKey("Gone");
  KeyValueStore::SetInt("Coins", 250);
  ASSERT_TRUE(KeyValueStore::Save());
  KeyValueStore::Close();
  // Close empties the memory copy, so the reads after the next Open can only be answered from the
  // file.
  EXPECT_FALSE(KeyValueStore::HasKey("Coins"));

  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  EXPECT_EQ(KeyValueStore::GetString(kOddKey), kOddValue);
  EXPECT_TRUE(KeyValueStore::HasKey("Empty"));
  // The default "x" tells a stored empty string apart from a missing key.
  EXPECT_EQ(KeyValueStore::GetString("Empty", "x"), "");
  EXPECT_EQ(KeyValueStore::GetInt("Coins"), 250);
  EXPECT_EQ(KeyValueStore::GetFloat("Volume"), 0.3f);
  EXPECT_FALSE(KeyValueStore::HasKey("Gone"));
  // Keys come back in byte order, with capitals before lower case, so the odd key starting with
  // "i" is last.
  EXPECT_EQ(KeyValueStore::Keys(), (std::vector<std::string>{"Coins", "Empty", "Volume", kOddKey}));
  EXPECT_EQ(Query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(KeyValueStoreTest, UnsavedChangesVanishOnReopen) {
  // Open on an already open store also drops unsaved changes, which the second half relies on when
  // it reopens without Close.
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  KeyValueStore::SetInt("Kept", 1);
  KeyValueStore::SetInt("Deleted", 2);
  ASSERT_TRUE(KeyValueStore::Save());

  KeyValueStore::SetInt("Kept", 10);
  KeyValueStore::SetInt("New", 3);
  KeyValueStore::DeleteKey("Deleted");
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  EXPECT_EQ(KeyValueStore::Keys(), (std::vector<std::string>{"Deleted", "Kept"}));
  EXPECT_EQ(KeyValueStore::GetInt("Kept"), 1);

  // DeleteAll also waits for the save, and what is set after it survives.
  KeyValueStore::DeleteAll();
  KeyValueStore::SetString("After", "yes");
  KeyValueStore::Open(dir_.string());
  // The unsaved DeleteAll and "After" are both gone, leaving the two rows of the first save.
  EXPECT_EQ(KeyValueStore::Keys().size(), 2u);
  KeyValueStore::DeleteAll();
  KeyValueStore::SetString("After", "yes");
  ASSERT_TRUE(KeyValueStore::Save());
  KeyValueStore::Open(dir_.string());
  EXPECT_EQ(KeyValueStore::Keys(), std::vector<std::string>{"After"});
}

// Values are never converted between types: the string "12" is not parsed as a number, and an int
// is not widened for GetFloat. No Open is needed, as the store works in memory.
TEST_F(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefault) {
  KeyValueStore::SetString("S", "12");
  KeyValueStore::SetInt("I", 12);
  KeyValueStore::SetFloat("F", 12.5f);
  EXPECT_EQ(KeyValueStore::GetInt("S", -1), -1);
  EXPECT_EQ(KeyValueStore::GetFloat("S", -1), -1);
  EXPECT_EQ(KeyValueStore::GetString("I", "d"), "d");
  EXPECT_EQ(KeyValueStore::GetFloat("I", -1), -1);
  EXPECT_EQ(KeyValueStore::GetInt("F", -1), -1);
  EXPECT_EQ(KeyValueStore::GetString("F", "d"), "d");
  EXPECT_EQ(KeyValueStore::GetInt("Missing", 7), 7);
  // A key changes type when written as another.
  KeyValueStore::SetInt("S", 5);
  EXPECT_EQ(KeyValueStore::GetInt("S"), 5);
  EXPECT_EQ(KeyValueStore::GetString("S", "d"), "d");
}

TEST_F(KeyValueStoreTest, EntriesKeepEachValueItsType) {
  KeyValueStore::SetString("S", "12");
  KeyValueStore::SetInt("I", 12);
  KeyValueStore::SetFloat("F", 12.5f);
  auto entries = KeyValueStore::Entries();
  EXPECT_EQ(entries.dump(), R"({"F":12.5,"I":12,"S":"12"})");
}

TEST_F(KeyValueStoreTest, WorksInMemoryWhenNotOpen) {
  EXPECT_FALSE(KeyValueStore::IsOpen());
  KeyValueStore::SetInt("Coins", 5);
  EXPECT_EQ(KeyValueStore::GetInt("Coins"), 5);
  // With no folder ever given there is nowhere to write, so Save reports false but logs no
  // warning.
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(Complaints(), 0);
  EXPECT_FALSE(fs::exists(Db()));
}

TEST_F(KeyValueStoreTest, SaveLandsWholeOrNotAtAll) {
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  KeyValueStore::SetInt("Base", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // Another writer makes one row of the next save fail half way through.
  Query(
      "CREATE TRIGGER poison BEFORE INSERT ON kv WHEN NEW.key = CAST('M' AS BLOB) "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // ABORT backs out only the failing statement and leaves the transaction open, so rows written
  // before it vanish only if the store rolls back the whole save. The trigger casts 'M' because
  // keys are stored as blobs, and in SQLite a blob never equals text.
  KeyValueStore::SetInt("A", 1);
  KeyValueStore::SetInt("M", 2);
  KeyValueStore::SetInt("Z", 3);
  KeyValueStore::DeleteKey("Base");
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_TRUE(Log::Contains("save to " + Db() + " failed"));
  // Base is still there, so the delete was undone together with the inserts.
  EXPECT_EQ(Query("SELECT key FROM kv"), std::vector<std::string>{"Base"});

  // The changes were kept and go in with the next save that can land.
  Query("DROP TRIGGER poison");
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Query("SELECT CAST(key AS TEXT) FROM kv ORDER BY key"),
            (std::vector<std::string>{"A", "M", "Z"}));
}

// A trigger logs each row inserted into kv. K7 already has a row, so it is logged only because the
// save writes a changed row with an insert; switching the save to UPDATE would leave the log empty
// and fail this test.
TEST_F(KeyValueStoreTest, SaveWritesOnlyChangedKeys) {
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  for (int i = 0; i < 50; ++i)
    KeyValueStore::SetInt("K" + std::to_string(i), i);
  ASSERT_TRUE(KeyValueStore::Save());
  Query(
      "CREATE TABLE writes(k); CREATE TRIGGER count AFTER INSERT ON kv "
      "BEGIN INSERT INTO writes VALUES(NEW.key); END");
  KeyValueStore::SetInt("K3", 3);  // unchanged
  KeyValueStore::SetInt("K7", 70);
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Query("SELECT CAST(k AS TEXT) FROM writes"), std::vector<std::string>{"K7"});
}

TEST_F(KeyValueStoreTest, DamagedDatabaseIsMovedAsideAndReplaced) {
  auto garbage = [&] { WriteFile(Db(), "this is not a database, just some text\n"); };
  auto brokenPage = [&] {
    ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
    // 200 values of 500 bytes make about 100,000 bytes, well over the four 4096-byte pages the
    // damage below needs.
    for (int i = 0; i < 200; ++i)
      KeyValueStore::SetString("K" + std::to_string(i), std::string(500, 'v'));
    ASSERT_TRUE(KeyValueStore::Save());
    // Closing the last connection folds the write-ahead log into the main file, so the bytes read
    // next hold the saved rows.
    KeyValueStore::Close();
    std::string data = ReadFile(Db());
    ASSERT_GT(data.size(), 4u * 4096);
    // Overwrites bytes 12288 to 16383, the fourth page, and keeps the file size and the header
    // page as they were.
    data.replace(3 * 4096, 4096, std::string(4096, '\xab'));
    WriteFile(Db(), data);
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
    // Whether rows are expected to be rescued from the damaged file.
    bool salvage;
  } cases[] = {{"not a database", garbage, false}, {"broken page", brokenPage, true}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& f : AsideFiles())
      fs::remove(f);
    fs::remove(Db());
    c.damage();
    std::string damaged = ReadFile(Db());
    // Restarts the capture so that the single warning expected below belongs to this case alone.
    Log::BeginCapture();

    ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0].string()), damaged);
    EXPECT_EQ(Complaints(), 1);
    auto lines = Log::Captured();
    // The space after the database path matters: the aside file's path begins with the same text,
    // so without it the aside path alone would satisfy both searches.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text.find(Db() + " ") != std::string::npos &&
             l.text.find(aside[0].string()) != std::string::npos;
    }));

    EXPECT_EQ(KeyValueStore::MovedAside(), aside[0].string());
    // Every row that could still be read is in the new store, as it was.
    const std::vector<std::string> kept = KeyValueStore::Keys();
    if (c.salvage) {
      // One bad page costs only part of the 200 rows; the bound of 100 does not depend on how many
      // rows share a page.
      EXPECT_GT(kept.size(), 100u);
    } else {
      EXPECT_TRUE(kept.empty());
    }
    for (const std::string& key : kept)
      EXPECT_EQ(KeyValueStore::GetString(key), std::string(500, 'v')) << key;
    KeyValueStore::SetInt("Fresh", 1);
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
    EXPECT_EQ(KeyValueStore::GetInt("Fresh"), 1);
    // The rescued rows must be in the new file too, not just in memory, and a clean open reports
    // no moved file.
    EXPECT_EQ(KeyValueStore::Keys().size(), kept.size() + 1);
    EXPECT_EQ(KeyValueStore::MovedAside(), "");
    KeyValueStore::Close();
  }
}

// Two damaged files are set aside in quick succession and must get different names, or the second
// would replace the first and only "garbage 1" would remain.
TEST_F(KeyValueStoreTest, SecondDamageInTheSameSecondKeepsTheFirstFile) {
  for (int round = 0; round < 2; ++round) {
    WriteFile(Db(), "garbage " + std::to_string(round));
    fs::remove(Db() + "-wal");
    ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
    KeyValueStore::Close();
  }
  std::vector<std::string> contents;
  for (const auto& f : AsideFiles())
    contents.push_back(ReadFile(f.string()));
  // Directory order is unspecified, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1"}));
}

TEST_F(KeyValueStoreTest, UnopenableFolderFailsWithoutTouchingAnything) {
  EXPECT_FALSE(KeyValueStore::Open(Path("missing/folder")));
  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_TRUE(Log::Contains("cannot open " + Path("missing/folder/prefs.db")));
  EXPECT_TRUE(AsideFiles().empty());
}

// A store that could not be opened keeps trying at each save; when it opens
// at last, what the file holds is never overwritten by what was set meanwhile.
TEST_F(KeyValueStoreTest, UnopenedStoreTriesAgainAndKeepsWhatTheFileHolds) {
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  KeyValueStore::SetString("Json", "the player's record");
  ASSERT_TRUE(KeyValueStore::Save());
  KeyValueStore::Close();
  fs::rename(Db(), Path("away.db"));
  // A folder under the database's name makes every open fail while the real file waits under
  // another name.
  fs::create_directory(Db());

  EXPECT_FALSE(KeyValueStore::Open(dir_.string()));
  EXPECT_EQ(KeyValueStore::LastProblem(), "prefs.db is a folder");
  const std::uint64_t generation = KeyValueStore::Generation();
  // "Json" clashes with a row in the hidden file and "Consent" does not, so the later merge has
  // one key of each kind.
  KeyValueStore::SetString("Json", "a new game");
  KeyValueStore::SetInt("Consent", 1);
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(KeyValueStore::LastProblem(), "prefs.db is a folder");

  fs::remove(Db());
  fs::rename(Path("away.db"), Db());
  // Save first retries the open, then merges: the file's "Json" wins and the new "Consent" is
  // added.
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(KeyValueStore::LastProblem(), "");
  // The generation grows because the contents changed beneath the caller, so values read earlier
  // may be out of date.
  EXPECT_GT(KeyValueStore::Generation(), generation);
  EXPECT_EQ(KeyValueStore::GetString("Json"), "the player's record");
  EXPECT_EQ(Query("SELECT CAST(key AS TEXT) || '=' || CAST(value AS TEXT) FROM kv ORDER BY key"),
            (std::vector<std::string>{"Consent=1", "Json=the player's record"}));
}

TEST_F(KeyValueStoreTest, FailuresSayWhyInPlainWords) {
  // A table of that name this game did not make (a flipped byte in a
  // column's name): the file is kept aside as it was, the rows read by
  // position go into a new store, and the game saves again.
  fs::remove(Db());
  // Only the first column's name is wrong. The type column holds 1 for a string and 2 for an int,
  // which the typed reads below depend on.
  Query(
      "CREATE TABLE kv(kfy BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
      "WITHOUT ROWID; INSERT INTO kv VALUES(CAST('Json' AS BLOB), 1, CAST('the record' AS BLOB));"
      "INSERT INTO kv VALUES(CAST('Consent' AS BLOB), 2, 1)");
  const std::string before = ReadFile(Db());
  EXPECT_TRUE(KeyValueStore::Open(dir_.string()));
  ASSERT_EQ(AsideFiles().size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
  EXPECT_TRUE(ReadFile(AsideFiles()[0].string()) == before) << "the file was changed";
  EXPECT_EQ(KeyValueStore::GetString("Json"), "the record");
  EXPECT_EQ(KeyValueStore::GetInt("Consent"), 1);
  KeyValueStore::SetInt("A", 2);
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Query("SELECT CAST(key AS TEXT) FROM kv ORDER BY key"),
            (std::vector<std::string>{"A", "Consent", "Json"}));
  KeyValueStore::Close();
  // Clears the first round's file so the next count of one refers to the second round.
  for (const auto& f : AsideFiles())
    fs::remove(f);

  // Another program's table of another shape: kept aside, nothing read.
  fs::remove(Db());
  Query("CREATE TABLE kv(a, b); INSERT INTO kv VALUES('theirs', 1)");
  const std::string theirs = ReadFile(Db());
  EXPECT_TRUE(KeyValueStore::Open(dir_.string()));
  ASSERT_EQ(AsideFiles().size(), 1u);
  EXPECT_TRUE(ReadFile(AsideFiles()[0].string()) == theirs);
  EXPECT_TRUE(KeyValueStore::Keys().empty());
  KeyValueStore::Close();

  // A write refused half way; the next save that lands clears the problem.
  fs::remove(Db());
  ASSERT_TRUE(KeyValueStore::Open(dir_.string()));
  Query(
      "CREATE TRIGGER poison BEFORE INSERT ON kv "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // This trigger has no condition, so any insert is refused, and its message ends up in
  // LastProblem.
  KeyValueStore::SetInt("A", 1);
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(KeyValueStore::LastProblem(), "prefs.db cannot be used (refused)");
  Query("DROP TRIGGER poison");
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(KeyValueStore::LastProblem(), "");
}

}  // namespace
}  // namespace platform_test
