#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The game's small persistent store: strings, ints and floats by key.
//
// Writes live in memory until Save(), which commits everything changed since
// the last save as one SQLite transaction, so a save lands whole or not at all
// even when the process dies half way. Until Open() (and after Close()) the
// store is memory only: tests and tools use it that way, and Save() simply
// reports false.
class KeyValueStore {
 public:
  // Opens (or creates) "prefs.db" in dataFolder and loads it, dropping whatever
  // was held in memory. A damaged file, or one whose table this game did not
  // make, is moved aside (kept, see MovedAside) and a fresh one started with
  // every value that could still be read from it. A file that cannot be
  // written now (a full disk, a read-only folder) is read without writing to
  // it; Open then returns false, and every Save() tries again (see Save).
  static bool Open(const std::string& dataFolder);
  // Drops the connection and every value held; unsaved changes are lost.
  static void Close();
  static bool IsOpen();
  // The database file in use, empty when memory only.
  static std::string DatabasePath();

  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Commits the changes since the last save; false when memory only or when
  // the commit failed (the changes are then kept for the next try). After a
  // failed Open it first opens the file: when the failed Open could read it,
  // this run's changes are committed over it; when it could not, keys the
  // file holds keep the file's values, and only changes to keys it lacks are
  // committed.
  static bool Save();
  // Called after every commit that reached the file, for a platform whose
  // files live in memory until it copies them out (the browser's storage).
  static void SetCommittedListener(std::function<void()> listener);
  // Why the last Open() or Save() failed, in words a player can be shown
  // ("the disk is full", "prefs.db is a folder"); empty when it worked.
  static std::string LastProblem();
  // The file the last Open() moved aside because it could not be used,
  // empty when none was.
  static std::string MovedAside();
  // Counts the times the store took its values from a file: a caller that
  // read values before can tell they may have changed under it.
  static std::uint64_t Generation();

  // Every key, sorted bytewise.
  static std::vector<std::string> Keys();
  // Every key with its value, whatever its type, sorted bytewise (for the
  // runner's dump and for tools).
  static nlohmann::ordered_json Entries();
};

}  // namespace engine
