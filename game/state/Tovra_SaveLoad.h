#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Keeps SaveData::Instance() on the device: one JSON document under the
// store's "Json" key, committed at every save. Players of early versions had
// it in "SavedGame.json"; the first load moves it into the store.
class Tovra_SaveLoad {
 public:
  static constexpr const char* kKey = "Json";
  // Text that could not be read in full is kept under this prefix followed
  // by the time it was found, before a save replaces it.
  static constexpr const char* kSetAsidePrefix = "Json.unreadable.";
  // How many of those are kept; older ones are dropped, with a log line.
  static constexpr std::size_t kKeepSetAside = 3;
  // Every start reads every store key: text larger than this is kept in a
  // file beside the legacy one instead ("SavedGame.json.unreadable-…").
  static constexpr std::size_t kSetAsideInStoreBytes = 64 * 1024;
  // The digest of the legacy file moved into the store, committed with its
  // text and removed once the file's delete is on the disk: a file with
  // this digest found later is that one, come back, and is deleted.
  static constexpr const char* kMigratedFileKey = "Json.migratedFile";

  static void SaveProgress();
  static void LoadProgress();
  // Removes the legacy file, if there is one. The store's record stays.
  static void DeleteProgress();
  // SHA-256 of the UTF-8 text, as 64 lowercase hex digits.
  static std::string HashGenerator(std::string_view saveContent);

  // "SavedGame.json" in the data folder.
  static std::string filePath();

  // Why the last save did not land, as the player is shown it on screen;
  // empty when it did. Every save tries again.
  static std::string SaveProblem();

  // The record as stored right now (the file when testing), empty if none.
  static std::string StoredText();

  Tovra_SaveLoad() = delete;
};
