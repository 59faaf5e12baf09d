#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::string, int, float>;

// Stored in the "type" column; the numbers are on disk, so never renumber.
enum StoredType : int { kString = 1, kInt = 2, kFloat = 3 };

struct StoreState {
  std::mutex mutex;
  std::map<std::string, Value> values;
  // Keys set or deleted since the last save: the only rows a save touches.
  std::set<std::string> dirty;
  bool clearAll = false;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  // Every save begins and commits: prepared once, not at each save.
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  std::string path;
  // The folder asked for, kept when it could not be opened so that every
  // save tries again.
  std::string folder;
  // Why the last open or save failed, in a player's words; empty when it worked.
  std::string problem;
  std::uint64_t generation = 0;
  // The values were read from the file, though it could not be opened for
  // writing: what this run sets is made on top of them, and wins when the
  // file opens at last.
  bool readFromFile = false;
  // Where the last Open() moved a file it could not use.
  std::string movedAside;
};

StoreState& State() {
  static StoreState s;
  return s;
}

// Corrupt and Foreign files are of no use as they are: they are moved aside
// (kept) and a new store started. Failed is a file that may be fine but
// cannot be written now (a full disk, a read-only folder).
enum class OpenOutcome { Ok, Corrupt, Foreign, Failed };

// The message carries the technical detail for the log, the problem the wording for the player.
struct OpenResult {
  OpenOutcome outcome = OpenOutcome::Failed;
  std::string message;
  std::string problem;
};

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in their low byte: 267 & 0xff is 11, which is
  // SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void CloseDb(StoreState& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.remove);
  sqlite3_finalize(s.begin);
  sqlite3_finalize(s.commit);
  s.upsert = s.remove = s.begin = s.commit = nullptr;
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
}

// Runs a statement with no parameters, handing each row's first column to onRow.
template <typename OnRow>
int Run(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare leaves no statement, so there is nothing to finalize.
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // SQLite owns this text and may drop it at the next step, so onRow must copy what it keeps. A
    // NULL column arrives as an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    onRow(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  // Turns the normal end of the rows into SQLITE_OK so that callers have one success code to test.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Run(sqlite3* db, const char* sql) {
  return Run(db, sql, [](const char*) {});
}

std::string ColumnBytes(sqlite3_stmt* stmt, int col) {
  // The length comes from SQLite, so bytes after an embedded zero survive. An empty blob has a
  // null pointer and becomes an empty string.
  int n = sqlite3_column_bytes(stmt, col);
  const void* p = sqlite3_column_blob(stmt, col);
  return n > 0 && p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n))
                    : std::string();
}

int LoadAll(StoreState& s) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  // An error further on leaves the map partly filled; Reopen puts its own copy back in that case.
  s.values.clear();
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnBytes(stmt, 0);
    // A key with an unknown type reads as missing, yet its row survives saves until that key is
    // set or the whole table is cleared.
    switch (sqlite3_column_int(stmt, 1)) {
      case kString:
        s.values[key] = ColumnBytes(stmt, 2);
        break;
      case kInt:
        s.values[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
        break;
      case kFloat:
        // SQLite keeps a NaN as NULL.
        s.values[key] = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(stmt, 2));
        break;
      default:
        break;  // a type from a newer build: leave it unread
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What went wrong, as the player can be told it. `step` is where: a table
// that cannot be prepared or read is not one this game made.
std::string PlainProblem(sqlite3* db, const std::string& path, int rc, const std::string& step,
                         const std::string& message) {
  std::error_code ec;
  // Tested first because SQLite would report a folder only as a file it cannot open.
  if (fs::is_directory(path, ec)) return "prefs.db is a folder";
  // The system's own error tells a full disk or a used-up quota from other I/O failures, so it is
  // looked at before the switch.
  int err = db ? sqlite3_system_errno(db) : 0;
  if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT) return "the disk is full";
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "the data folder cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using prefs.db";
    case SQLITE_IOERR:
      return "the disk cannot be written";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "prefs.db is damaged";
    default:
      break;
  }
  // Reached only by codes the switch does not name, such as the plain SQLITE_ERROR for a missing
  // column.
  if (step == "table" || step == "create table" || step == "prepare" || step == "load")
    return "prefs.db holds a table this game did not make";
  return "prefs.db cannot be used (" + message + ")";
}

OpenResult Fail(StoreState& s, const std::string& path, int rc, const std::string& step) {
  OpenResult r;
  r.outcome = IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  // The message must be copied before CloseDb, since it belongs to the connection. Without a
  // connection only the code's general text is available.
  std::string message = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
  r.message = step + ": " + message;
  r.problem = PlainProblem(s.db, path, rc, step, message);
  CloseDb(s);
  return r;
}

OpenResult TryOpen(StoreState& s, const std::string& path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(s, path, rc, "open");
  sqlite3_extended_result_codes(s.db, 1);
  sqlite3_busy_timeout(s.db, 2000);

  // Checked before anything writes to the file, so a damaged one is moved
  // aside as it was found.
  std::string check;
  int rows = 0;
  rc = Run(s.db, "PRAGMA quick_check", [&](const char* row) {
    if (rows++ == 0) check = row;
  });
  if (rc != SQLITE_OK) return Fail(s, path, rc, "quick_check");
  if (rows != 1 || check != "ok") {
    CloseDb(s);
    return {OpenOutcome::Corrupt, "quick_check: " + check, "prefs.db is damaged"};
  }

  // Another program's table of the same name is left as it was found, before
  // even the journal mode is written into the file.
  std::string columns;
  rc = Run(s.db, "SELECT name FROM pragma_table_info('kv')",
           [&](const char* row) { columns += std::string(columns.empty() ? "" : ",") + row; });
  if (rc != SQLITE_OK) return Fail(s, path, rc, "table");
  if (!columns.empty() && columns != "key,type,value") {
    CloseDb(s);
    return {OpenOutcome::Foreign, "table kv has the columns " + columns,
            "prefs.db holds a table this game did not make"};
  }

  std::string mode;
  rc = Run(s.db, "PRAGMA journal_mode=WAL", [&](const char* row) { mode = row; });
  if (rc != SQLITE_OK) return Fail(s, path, rc, "journal_mode");
  if (mode != "wal") {
    CloseDb(s);
    return {OpenOutcome::Failed, "journal_mode: got " + mode, "the data folder cannot be written"};
  }
  if ((rc = Run(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
    return Fail(s, path, rc, "synchronous");
  rc = Run(s.db,
           "CREATE TABLE IF NOT EXISTS kv(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
           "value) WITHOUT ROWID");
  if (rc != SQLITE_OK) return Fail(s, path, rc, "create table");
  rc = sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)",
                          -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
  if (rc != SQLITE_OK) return Fail(s, path, rc, "prepare");
  rc = sqlite3_prepare_v3(s.db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                          &s.remove, nullptr);
  if (rc != SQLITE_OK) return Fail(s, path, rc, "prepare");
  rc =
      sqlite3_prepare_v3(s.db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &s.begin, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(s.db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &s.commit, nullptr);
  if (rc != SQLITE_OK) return Fail(s, path, rc, "prepare");
  if ((rc = LoadAll(s)) != SQLITE_OK) return Fail(s, path, rc, "load");
  return {OpenOutcome::Ok, "", ""};
}

// Reads the rows of a table shaped like ours (three columns: key, type,
// value) by position, whatever its columns are called. A damaged page stops
// a scan where it lies, so the table is read from both ends: only the rows
// on the damaged pages are lost. `uri` opens the file without writing to it.
bool ReadRows(const std::string& uri, std::map<std::string, Value>& out) {
  sqlite3* db = nullptr;
  bool read = false;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    for (const char* sql : {"SELECT * FROM kv ORDER BY 1", "SELECT * FROM kv ORDER BY 1 DESC"}) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_column_count(stmt) == 3) {
        read = true;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          std::string key = ColumnBytes(stmt, 0);
          if (out.count(key)) break;  // met the other scan
          switch (sqlite3_column_int(stmt, 1)) {
            case kString:
              out[key] = ColumnBytes(stmt, 2);
              break;
            case kInt:
              out[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
              break;
            case kFloat:
              out[key] = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                             ? std::numeric_limits<float>::quiet_NaN()
                             : static_cast<float>(sqlite3_column_double(stmt, 2));
              break;
            default:
              break;
          }
        }
      }
      sqlite3_finalize(stmt);
    }
  }
  sqlite3_close_v2(db);
  return read;
}

// A path as an SQLite file URI.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-_.~", c)) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + query;
}

// The file's rows without writing to it: with its log when that can be
// read, else the main file alone (a log that is a folder holds nothing).
bool ReadWithoutWriting(const std::string& path, std::map<std::string, Value>& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  if (ReadRows(FileUri(path, "?mode=ro"), out)) return true;
  out.clear();
  return ReadRows(FileUri(path, "?immutable=1"), out);
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", with a counter if that name is taken:
// a moved-aside file is evidence and is never overwritten.
std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  std::error_code ec;
  // The first free name wins, so a second file within the same second ends in "-2". The log's name
  // is checked as well because the log moves along.
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The log belongs to the damaged file: it goes with it, or SQLite would try
  // to replay it into the new one. The shared-memory index is rebuilt anyway.
  // An empty one (reading the file to salvage it may make one) holds nothing.
  if (fs::exists(path + "-wal", ec)) {
    if (fs::file_size(path + "-wal", ec) == 0 && !ec)
      fs::remove(path + "-wal", ec);
    else
      fs::rename(path + "-wal", aside + "-wal", ec);
  }
  fs::remove(path + "-shm", ec);
  // A power cut must not bring the old file back under the new one's name.
  int dir = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Fills parameters 2 and 3 of the upsert. String bytes are not copied, so the value must outlive
// the step; StepKey clears the bindings before it returns.
bool BindValue(sqlite3_stmt* stmt, const Value& v) {
  int rc = SQLITE_OK;
  if (const auto* str = std::get_if<std::string>(&v)) {
    rc = sqlite3_bind_int(stmt, 2, kString);
    if (rc == SQLITE_OK) rc = sqlite3_bind_blob64(stmt, 3, str->data(), str->size(), SQLITE_STATIC);
  } else if (const auto* i = std::get_if<int>(&v)) {
    rc = sqlite3_bind_int(stmt, 2, kInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, *i);
  } else {
    rc = sqlite3_bind_int(stmt, 2, kFloat);
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, std::get<float>(v));
  }
  return rc == SQLITE_OK;
}

// Runs either prepared statement for one key; a null value means the delete, which has only the
// key to bind.
int StepKey(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
  int rc = sqlite3_bind_blob64(stmt, 1, key.data(), key.size(), SQLITE_STATIC);
  if (rc == SQLITE_OK && value && !BindValue(stmt, *value)) rc = SQLITE_ERROR;
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  // Done after failures too: the statement must be reset before its next use, and clearing drops
  // the pointers to the caller's strings.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a prepared statement that returns no rows, ready for the next run.
int StepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Set(const std::string& key, Value value) {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  // The comparison includes the type, so changing int 1 to float 1 counts as a change. A NaN never
  // equals itself, so setting it again marks the key dirty again.
  if (it != s.values.end()) {
    // An unchanged value is already in the database or on its way there.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    s.values.emplace(key, std::move(value));
  }
  s.dirty.insert(key);
}

// Types are not converted: a key stored by SetInt read through GetFloat gives the default. The
// result is a copy because the map may change once the lock is released.
template <typename T>
T Get(const std::string& key, const T& defaultValue) {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}

// A store that could not be opened tries again at every save. What the file
// holds was never seen by this run, so it wins: of the changes made in
// memory meanwhile only those to keys the file lacks are written, and every
// other one is dropped with a word, so nothing the file kept is overwritten.
bool Reopen(StoreState& s) {
  std::string path = (fs::path(s.folder) / "prefs.db").string();
  std::map<std::string, Value> memory = s.values;
  OpenResult r = TryOpen(s, path);
  if (r.outcome != OpenOutcome::Ok) {
    s.values = std::move(memory);
    if (r.problem != s.problem)
      Log::Warning("KeyValueStore: still cannot open " + path + ": " + r.message);
    s.problem = r.problem;
    return false;
  }
  for (auto k = s.dirty.begin(); k != s.dirty.end();) {
    auto mine = memory.find(*k);
    if (s.readFromFile) {
      // This run read the file and built on it: its changes are the newer.
      if (mine != memory.end())
        s.values[*k] = mine->second;
      else
        s.values.erase(*k);
      ++k;
    } else if (s.values.count(*k)) {
      Log::Warning("KeyValueStore: " + path + " opened at last; kept its value of \"" + *k +
                   "\" over the one set meanwhile");
      k = s.dirty.erase(k);
    } else if (mine != memory.end()) {
      s.values.insert(*mine);
      ++k;
    } else {
      k = s.dirty.erase(k);
    }
  }
  s.readFromFile = false;
  s.clearAll = false;
  s.path = path;
  s.problem.clear();
  ++s.generation;
  Log::Info("KeyValueStore: opened " + path + " at last (" + std::to_string(s.values.size()) +
            " keys)");
  return true;
}

bool SaveLocked(StoreState& s) {
  if (!s.db && (s.folder.empty() || !Reopen(s))) return false;
  if (!s.clearAll && s.dirty.empty()) return true;

  int rc = StepOnce(s.begin);
  const char* step = "begin";
  if (rc == SQLITE_OK && s.clearAll) {
    rc = Run(s.db, "DELETE FROM kv");
    step = "clear";
  }
  for (auto k = s.dirty.begin(); rc == SQLITE_OK && k != s.dirty.end(); ++k) {
    auto v = s.values.find(*k);
    if (v != s.values.end()) {
      rc = StepKey(s.upsert, *k, &v->second);
      step = "write";
    } else if (!s.clearAll) {
      rc = StepKey(s.remove, *k, nullptr);
      step = "delete";
    }
  }
  if (rc == SQLITE_OK) {
    rc = StepOnce(s.commit);
    step = "commit";
  }
  if (rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(s.db);
    if (!sqlite3_get_autocommit(s.db)) Run(s.db, "ROLLBACK");
    std::string line = "KeyValueStore: save to " + s.path + " failed at " + step + ": " + message;
    std::string problem = PlainProblem(s.db, s.path, rc, step, message);
    // Callers try again and again while it lasts: one error line per cause.
    if (problem != s.problem)
      Log::Error(line);
    else
      Log::Debug(line);
    s.problem = std::move(problem);
    return false;
  }
  s.dirty.clear();
  s.clearAll = false;
  s.problem.clear();
  return true;
}

}  // namespace

bool KeyValueStore::Open(const std::string& dataFolder) {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  CloseDb(s);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.readFromFile = false;
  s.path.clear();
  s.movedAside.clear();
  s.folder = dataFolder;

  std::string path = (fs::path(dataFolder) / "prefs.db").string();
  OpenResult r = TryOpen(s, path);
  if (r.outcome == OpenOutcome::Corrupt || r.outcome == OpenOutcome::Foreign) {
    // What can still be read goes into the new store: a damaged page or a
    // mangled column name need not cost the player every value.
    std::map<std::string, Value> salvaged;
    ReadWithoutWriting(path, salvaged);
    std::string aside = AsideName(path);
    std::string error;
    if (!MoveAside(path, aside, error)) {
      Log::Error("KeyValueStore: " + path + " cannot be used (" + r.message +
                 ") and could not be moved aside: " + error);
      s.problem = r.problem + " and cannot be moved aside";
      return false;
    }
    Log::Warning("KeyValueStore: " + path + " cannot be used (" + r.message + "); moved it to " +
                 aside + ", kept " + std::to_string(salvaged.size()) +
                 " values and started a new one");
    s.movedAside = aside;
    r = TryOpen(s, path);
    if (r.outcome == OpenOutcome::Ok) {
      for (auto& [key, value] : salvaged) {
        s.values[key] = std::move(value);
        s.dirty.insert(key);
      }
    }
  }
  if (r.outcome != OpenOutcome::Ok) {
    Log::Error("KeyValueStore: cannot open " + path + ": " + r.message);
    s.values.clear();
    s.problem = r.problem;
    // Saving must wait, but the player's values can still be shown.
    if (r.outcome == OpenOutcome::Failed && ReadWithoutWriting(path, s.values)) {
      s.readFromFile = true;
      ++s.generation;
      Log::Warning("KeyValueStore: read " + std::to_string(s.values.size()) + " keys from " + path +
                   " without writing to it; saves wait until it can be written");
    } else {
      s.values.clear();
    }
    return false;
  }
  s.path = path;
  s.problem.clear();
  ++s.generation;
  Log::Debug("KeyValueStore: opened " + path + " (" + std::to_string(s.values.size()) + " keys)");
  // Salvaged values are written now, into the new file.
  if (!s.dirty.empty() && !SaveLocked(s))
    Log::Warning("KeyValueStore: the values kept from the old file wait for a save");
  return true;
}

void KeyValueStore::Close() {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  CloseDb(s);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.path.clear();
  s.folder.clear();
  s.problem.clear();
  s.readFromFile = false;
  s.movedAside.clear();
}

bool KeyValueStore::IsOpen() {
  std::lock_guard lock(State().mutex);
  return State().db != nullptr;
}

std::string KeyValueStore::DatabasePath() {
  std::lock_guard lock(State().mutex);
  return State().path;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void KeyValueStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}
int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
  return Get<int>(key, defaultValue);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
  return Get<float>(key, defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) {
  std::lock_guard lock(State().mutex);
  return State().values.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  // A key that does not exist leaves nothing to save; otherwise the row stays in the file until
  // the next Save.
  if (s.values.erase(key)) s.dirty.insert(key);
}

void KeyValueStore::DeleteAll() {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  // Earlier changes no longer matter once the table is to be emptied. Keys set after this become
  // dirty again and are written after the clearing.
  s.dirty.clear();
  s.clearAll = true;
}

namespace {
std::function<void()>& CommittedListener() {
  static std::function<void()> listener;
  return listener;
}
}  // namespace

bool KeyValueStore::Save() {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  const bool changes = s.clearAll || !s.dirty.empty();
  const bool saved = SaveLocked(s);
  if (saved && changes && CommittedListener()) CommittedListener()();
  return saved;
}

void KeyValueStore::SetCommittedListener(std::function<void()> listener) {
  CommittedListener() = std::move(listener);
}

// Returned by value, since the lock ends with the call and another thread may then change the
// string.
std::string KeyValueStore::LastProblem() {
  std::lock_guard lock(State().mutex);
  return State().problem;
}

std::string KeyValueStore::MovedAside() {
  std::lock_guard lock(State().mutex);
  return State().movedAside;
}

std::uint64_t KeyValueStore::Generation() {
  std::lock_guard lock(State().mutex);
  return State().generation;
}

// The keys come out sorted, as the map holds them, and include changes not yet saved.
std::vector<std::string> KeyValueStore::Keys() {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> keys;
  keys.reserve(s.values.size());
  for (const auto& [k, v] : s.values)
    keys.push_back(k);
  return keys;
}

nlohmann::ordered_json KeyValueStore::Entries() {
  StoreState& s = State();
  std::lock_guard lock(s.mutex);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : s.values)
    std::visit([&](const auto& value) { out[entry.first] = value; }, entry.second);
  return out;
}

}  // namespace engine
