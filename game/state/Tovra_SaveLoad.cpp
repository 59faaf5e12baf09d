#include "game/state/Tovra_SaveLoad.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/SaveNotice.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Log;

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open it";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  return stamp;
}

// A rename or a delete is on the disk only once the folder's entry is.
void SyncFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// Deletes `path` for good: after a power cut the file does not come back.
bool DeleteFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  if (fs::remove(path, ec)) {
    SyncFolder(path);
    return true;
  }
  Log::Warning("Tovra_SaveLoad: cannot delete " + path + ": " +
               (ec ? ec.message() : std::string("unknown error")));
  return false;
}

// Beside `path`, a name no file has yet: path + suffix + the time, with a
// counter when that is taken.
std::string FreeName(const std::string& path, const std::string& suffix) {
  const std::string base = path + suffix + TimeStamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

std::string Describe(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems)
    out += (out.empty() ? "" : "; ") + p;
  return out;
}

// A set-aside key's age: the time in its name, then the counter that follows
// it when more were found in the same second.
using Age = std::pair<std::string, long>;

Age AgeOf(const std::string& key) {
  std::string rest = key.substr(std::string(Tovra_SaveLoad::kSetAsidePrefix).size());
  std::size_t dash = rest.find('-');
  long n = dash == std::string::npos ? 1 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
  return {rest.substr(0, dash), n};
}

std::vector<std::string> SetAsideKeysByAge() {
  std::vector<std::pair<Age, std::string>> found;
  for (const std::string& key : KeyValueStore::Keys())
    if (key.rfind(Tovra_SaveLoad::kSetAsidePrefix, 0) == 0) found.push_back({AgeOf(key), key});
  std::sort(found.begin(), found.end());
  std::vector<std::string> keys;
  for (auto& f : found)
    keys.push_back(std::move(f.second));
  return keys;
}

// A new key, younger than every one kept: a freed name is never reused.
std::string NewSetAsideKey() {
  const std::string stamp = TimeStamp();
  long last = 0;
  for (const std::string& key : SetAsideKeysByAge())
    if (Age age = AgeOf(key); age.first == stamp) last = std::max(last, age.second);
  std::string key = Tovra_SaveLoad::kSetAsidePrefix + stamp;
  return last == 0 ? key : key + "-" + std::to_string(last + 1);
}

// Every mended load keeps one; only the newest few are worth a closer look.
void DropOldSetAside() {
  std::vector<std::string> keys = SetAsideKeysByAge();
  for (std::size_t i = 0; i + Tovra_SaveLoad::kKeepSetAside < keys.size(); ++i) {
    Log::Info("Tovra_SaveLoad: dropped the unreadable save kept as " + keys[i] + " (" +
              std::to_string(KeyValueStore::GetString(keys[i]).size()) + " bytes)");
    KeyValueStore::DeleteKey(keys[i]);
  }
}

// Keeps text that did not read cleanly where no save will overwrite it: a
// store key, or a file beside the legacy one when testing or when the text
// is large (every start reads every key). Never replaces an earlier one.
// Empty when it could not be kept.
std::string SetAside(const std::string& text, bool toFile) {
  toFile = toFile || text.size() > Tovra_SaveLoad::kSetAsideInStoreBytes;
  if (!toFile) {
    std::string key = NewSetAsideKey();
    KeyValueStore::SetString(key, text);
    DropOldSetAside();
    return key;
  }
  std::string name = FreeName(Tovra_SaveLoad::filePath(), ".unreadable-");
  std::string error;
  if (!engine::JsonFile::WriteTextAtomic(name, text, error)) {
    Log::Error("Tovra_SaveLoad: cannot keep the unreadable save aside: " + error);
    return {};
  }
  return name;
}

// Text kept aside under a key by an earlier build, however large: moved out
// to a file, so that starts stop reading it.
void MoveLargeSetAsideToFiles() {
  bool moved = false;
  for (const std::string& key : SetAsideKeysByAge()) {
    const std::string text = KeyValueStore::GetString(key);
    if (text.size() <= Tovra_SaveLoad::kSetAsideInStoreBytes) continue;
    std::string file = SetAside(text, true);
    if (file.empty()) break;
    Log::Info("Tovra_SaveLoad: moved the unreadable save kept as " + key + " (" +
              std::to_string(text.size()) + " bytes) to " + file);
    KeyValueStore::DeleteKey(key);
    moved = true;
  }
  // The file is on the disk already: only now may the key go.
  if (moved) KeyValueStore::Save();
}

// What the player is told, on screen, about progress that was set aside.
// `what` happened; `thing` is what was kept, under the name `keptAs`.
void TellSetAside(const std::string& what, const std::string& thing, const std::string& keptAs) {
  SaveNotice::Tell(what + (keptAs.empty() ? std::string(".")
                                          : ", and " + thing + " is kept as " + keptAs + "."));
}

// Applies stored text onto the record. Text that did not read cleanly is
// kept aside and the mended record saved in its place, so the loss happens
// once, is logged once, and the original survives for a closer look.
void ApplyStored(const std::string& text, const std::string& source, bool testing) {
  SaveDataJson::ReadResult result = SaveDataJson::Apply(text, SaveData::Instance());
  if (result.clean()) return;
  std::string aside = SetAside(text, testing);
  Log::Warning("Tovra_SaveLoad: the record in " + source + " did not read cleanly (" +
               Describe(result.problems) + "); " +
               (result.parsed ? "applied what could be read" : "nothing could be read") +
               (aside.empty() ? std::string() : "; its text is kept as " + aside));
  TellSetAside(result.parsed ? "Part of your saved progress could not be read: the rest is loaded"
                             : "Your saved progress could not be read: a new game is started",
               "the original", aside.empty() ? std::string() : fs::path(aside).filename().string());
  // The text could not be kept: it stays where it is until a change of the
  // player's own is saved over it.
  if (aside.empty()) return;
  // The aside key and the mended record go out in one commit.
  Tovra_SaveLoad::SaveProgress();
}

// What the player has been told about saving, and a legacy file whose text
// waits for its first commit before the file may go.
struct Storage {
  std::string problem;
  std::string legacyPath;
};

Storage& State() {
  static Storage s;
  return s;
}

void ReportProblem(const std::string& problem) {
  Storage& s = State();
  if (problem != s.problem) {
    if (problem.empty())
      Log::Info("Tovra_SaveLoad: progress is saved again");
    else
      Log::Warning("Tovra_SaveLoad: progress cannot be saved: " + problem);
    s.problem = problem;
  }
  // Shown again each time: the game may have started afresh under it.
  SaveNotice::Show(problem.empty()
                       ? std::string()
                       : "Your progress cannot be saved: " + problem + ". The game keeps trying.");
}

// The legacy file's text is in the store for good, with its digest beside
// it in the same commit: the file may go. The digest goes with the next
// commit once the delete is on the disk; until then it tells the next start
// that a file with that digest is the one already moved in.
void FinishMigration() {
  Storage& s = State();
  if (s.legacyPath.empty()) return;
  std::string path = std::exchange(s.legacyPath, {});
  if (DeleteFile(path)) {
    Log::Info("Delete Json File For Old User and Save Data In player Pref");
    KeyValueStore::DeleteKey(Tovra_SaveLoad::kMigratedFileKey);
  }
}

// Puts `text` under the record's key and commits it. A store that opened
// only now may hold a record this run never read; it is the player's, so it
// stays, and is loaded in place of the one in memory.
bool Commit(const std::string& text) {
  const std::uint64_t generation = KeyValueStore::Generation();
  KeyValueStore::SetString(Tovra_SaveLoad::kKey, text);
  const bool committed = KeyValueStore::Save();
  // A store never opened is memory only on purpose (tools, tests): nothing
  // to tell anyone.
  ReportProblem(committed ? std::string() : KeyValueStore::LastProblem());
  const std::string stored = KeyValueStore::GetString(Tovra_SaveLoad::kKey);
  if (committed && stored == text) FinishMigration();
  if (KeyValueStore::Generation() != generation && stored != text) {
    Log::Warning(
        "Tovra_SaveLoad: the store could be opened at last and holds a saved game; loaded it "
        "in place of this run's unsaved one");
    State().legacyPath.clear();
    // That file was not moved in after all: it must not pass for one that was.
    KeyValueStore::DeleteKey(Tovra_SaveLoad::kMigratedFileKey);
    SaveData::Instance() = SaveData();
    ApplyStored(stored, std::string("the store's \"") + Tovra_SaveLoad::kKey + "\"", false);
  }
  return committed;
}

// Moves the legacy file into the store. False when the store's record is
// the one to load instead. The file goes only once the store has committed
// its text, now or at a later save.
bool Migrate(const std::string& path) {
  Log::Info("Old User Get data From Json");
  std::string text, error;
  if (!ReadWhole(path, text, error)) {
    Log::Warning("Tovra_SaveLoad: cannot read " + path + " (" + error +
                 "); keeping it and loading from the store");
    return false;
  }
  std::string digest = Tovra_SaveLoad::HashGenerator(text);
  if (KeyValueStore::HasKey(Tovra_SaveLoad::kKey)) {
    if (KeyValueStore::GetString(Tovra_SaveLoad::kMigratedFileKey) == digest) {
      // Moved in on an earlier start whose delete did not reach the disk;
      // the store has been saved since and is newer than this file.
      if (DeleteFile(path)) {
        KeyValueStore::DeleteKey(Tovra_SaveLoad::kMigratedFileKey);
        KeyValueStore::Save();
      }
      return false;
    }
    // The store's record is this version's, and the player's progress since
    // the file was written: an old file never replaces it. The file is kept
    // where no start reads it.
    std::string aside = FreeName(path, ".set-aside-");
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (!ec) {
      SyncFolder(aside);
      Log::Warning("Tovra_SaveLoad: " + path +
                   " lay beside the saved game in the store; kept it as " + aside +
                   " and loaded the store's");
      TellSetAside("An older saved game was found beside your progress and not loaded", "it",
                   fs::path(aside).filename().string());
    } else {
      Log::Warning("Tovra_SaveLoad: " + path +
                   " lies beside the saved game in the store and cannot be moved aside; loaded "
                   "the store's");
    }
    return false;
  }
  State().legacyPath = path;
  KeyValueStore::SetString(Tovra_SaveLoad::kMigratedFileKey, digest);
  if (!Commit(text))
    Log::Warning("Tovra_SaveLoad: the store cannot take " + path +
                 " yet; the file stays until it can");
  ApplyStored(text, path, false);
  Log::Info("Game Load Successful --> " + path);
  return true;
}

}  // namespace

std::string Tovra_SaveLoad::filePath() {
  return (fs::path(engine::Application::persistentDataPath()) / "SavedGame.json").string();
}

std::string Tovra_SaveLoad::HashGenerator(std::string_view saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(), nullptr) !=
      1) {
    Log::Error("Tovra_SaveLoad: SHA-256 failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xf];
  }
  return out;
}

void Tovra_SaveLoad::SaveProgress() {
  try {
    // The digest covers everything but the profile and the digest itself,
    // so it only changes with progress.
    std::string text = SaveDataJson::ToSavedText(SaveData::Instance(), &HashGenerator);

    if (GameManager::Instance().isSaveDataTesting) {
      std::string error;
      bool written = engine::JsonFile::WriteTextAtomic(filePath(), text, error);
      ReportProblem(written ? std::string() : "SavedGame.json cannot be written (" + error + ")");
      return;
    }
    Commit(text);
  } catch (const std::exception& e) {
    Log::Error(std::string("Tovra_SaveLoad: save failed: ") + e.what());
  }
}

void Tovra_SaveLoad::LoadProgress() {
  // Whatever an earlier load left pending is looked at afresh.
  State().legacyPath.clear();
  try {
    const bool testing = GameManager::Instance().isSaveDataTesting;
    const std::string path = filePath();
    std::error_code ec;
    const bool fileExists = fs::exists(path, ec);

    if (testing) {
      if (fileExists) {
        std::string text, error;
        if (ReadWhole(path, text, error))
          ApplyStored(text, path, true);
        else
          Log::Warning("Tovra_SaveLoad: cannot read " + path + " (" + error + ")");
        Log::Info("Game Load Successful --> " + path);
      } else {
        Log::Info("New Game Creation Successful --> " + path);
        SaveProgress();
      }
      return;
    }

    if (std::string aside = KeyValueStore::MovedAside(); !aside.empty())
      TellSetAside("Your saved progress was damaged: what could be read is loaded",
                   "the damaged file", fs::path(aside).filename().string());
    // A store that cannot be written is said at once, not at the first
    // change: the player should know before playing for progress.
    if (!KeyValueStore::IsOpen() && !KeyValueStore::LastProblem().empty())
      ReportProblem(KeyValueStore::LastProblem());
    MoveLargeSetAsideToFiles();
    if (fileExists && Migrate(path)) return;
    if (KeyValueStore::HasKey(kKey)) {
      ApplyStored(KeyValueStore::GetString(kKey), std::string("the store's \"") + kKey + "\"",
                  false);
      Log::Info("Old User Get data From Player Prefs");
      return;
    }
    Log::Info("New Game Creation Successful --> " + path);
    SaveProgress();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tovra_SaveLoad: load failed: ") + e.what());
  }
}

void Tovra_SaveLoad::DeleteProgress() {
  DeleteFile(filePath());
}

std::string Tovra_SaveLoad::SaveProblem() {
  return State().problem;
}

std::string Tovra_SaveLoad::StoredText() {
  if (GameManager::Instance().isSaveDataTesting) {
    std::string text, error;
    return ReadWhole(filePath(), text, error) ? text : std::string();
  }
  return KeyValueStore::GetString(kKey);
}
