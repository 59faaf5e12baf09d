/*
 * Plays the part of the remote configuration service using local JSON files. Each call queues an
 * operation and returns at once; the next Update completes what was queued, in order. A fetch
 * loads the first usable document, notifies the subscribers and then marks its operation done.
 * Typed reads look only at the document held in memory, so they give defaults until a fetch has
 * succeeded. The file paths are static and apart from the engine's system object, so they can be
 * set without a current engine.
 */
#include "game/services/remote_config/sdk/RemoteConfigService.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"

namespace sdk {

namespace {

struct Files {
  std::string config;
  std::string defaults;
};

Files& Paths() {
  static Files f;
  return f;
}

void WrongType(const std::string& key, const char* wanted) {
  engine::Log::Warning("Remote config: \"" + key + "\" is not " + wanted + "; value ignored");
}

}  // namespace

// Needs a current engine, unlike RemoveFetchCompleted, which checks for one.
RemoteConfigService& RemoteConfigService::Get() {
  return engine::Engine::Current().GetSystem<RemoteConfigService>();
}

bool RemoteConfigService::CheckForInternetConnection() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The queue and the caller share the operation, so it stays valid even if the caller drops it
// before completion.
Operation RemoteConfigService::Queue(Kind kind) {
  auto op = std::make_shared<AsyncOperation>();
  Get().pending_.push_back({op, kind});
  return op;
}

Operation RemoteConfigService::InitializeAsync() {
  return Queue(Kind::Core);
}

bool RemoteConfigService::IsSignedIn() {
  return Get().signedIn_;
}

Operation RemoteConfigService::SignInAnonymouslyAsync() {
  return Queue(Kind::SignIn);
}

Operation RemoteConfigService::Fetch() {
  return Queue(Kind::Fetch);
}

int RemoteConfigService::AddFetchCompleted(FetchHandler handler) {
  RemoteConfigService& s = Get();
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer handler.
  int id = s.nextHandler_++;
  s.handlers_.emplace_back(id, std::move(handler));
  return id;
}

void RemoteConfigService::RemoveFetchCompleted(int id) {
  // Called from OnDestroy, possibly while the engine shuts down, so it looks the system up without
  // requiring that it or the engine exists.
  if (!engine::Engine::HasCurrent()) return;
  auto* s = engine::Engine::Current().FindSystem<RemoteConfigService>();
  if (!s) return;
  std::erase_if(s->handlers_, [id](const auto& h) { return h.first == id; });
}

void RemoteConfigService::Update() {
  // A handler may start new calls; finish only those queued before this pass.
  std::vector<Pending> now;
  // The swap leaves pending_ empty for new calls: a fetch started by a handler during this pass
  // waits for the next Update, and its push does not disturb the loop.
  now.swap(pending_);
  for (Pending& p : now)
    Finish(p);
}

void RemoteConfigService::Finish(Pending& p) {
  // Reachability is judged at completion, not when the call was queued, so a connection lost in
  // between makes the call fail.
  bool online = CheckForInternetConnection();
  switch (p.kind) {
    case Kind::Core:
      // Stays true once reached, even if a later attempt fails offline.
      coreReady_ = coreReady_ || online;
      p.op->failed = !online;
      break;
    case Kind::SignIn:
      // Sign-in needs the core to be ready, though both may be queued in the same frame because
      // they finish in queue order. Once signed in, a repeated call succeeds even offline.
      signedIn_ = signedIn_ || (online && coreReady_);
      p.op->failed = !signedIn_;
      break;
    case Kind::Fetch: {
      ConfigResponse response;
      // Offline, no file is touched. Online with no readable document, the fetch still falls back
      // to the cached one if there is any.
      if (online && LoadDocument()) {
        response = {ConfigOrigin::Remote, ConfigRequestStatus::Success};
      } else if (hasConfig_) {
        response = {ConfigOrigin::Cached, ConfigRequestStatus::Success};
      } else {
        // Leaves the switch without notifying, but the operation is still marked done below, so a
        // waiting routine does not hang.
        p.op->failed = true;
        break;
      }
      // Copy: a handler may subscribe or unsubscribe while we go.
      auto handlers = handlers_;
      for (auto& h : handlers)
        if (h.second) h.second(response);
      break;
    }
  }
  // Set last, so whoever polls `done` finds `failed` final and the handlers already run.
  p.op->done = true;
}

// Tries the candidates in order until one parses as a JSON object; a bad file is logged and the
// next one is tried. config_ is replaced only on success, so a failed load leaves the earlier
// document readable.
bool RemoteConfigService::LoadDocument() {
  std::vector<std::string> candidates;
  // A file set by the game itself wins over the command line's.
  const std::string& named =
      Paths().config.empty() ? engine::LaunchOptions::Current().remoteConfigPath : Paths().config;
  if (!named.empty()) candidates.push_back(named);
  const std::string& data = engine::Application::persistentDataPath();
  if (!data.empty()) {
    std::string local = (std::filesystem::path(data) / kDataFileName).string();
    std::error_code ec;
    // A missing file in the data folder is normal and is passed over without a warning. The error
    // code form keeps a file system error from throwing.
    if (std::filesystem::exists(local, ec)) candidates.push_back(local);
  }
  if (!Paths().defaults.empty()) candidates.push_back(Paths().defaults);
  for (const std::string& path : candidates) {
    std::string error;
    auto doc = engine::JsonFile::Read(path, error);
    if (!doc) {
      engine::Log::Warning("Remote config: " + error);
      continue;
    }
    if (!doc->is_object()) {
      engine::Log::Warning("Remote config: " + path + " does not hold a JSON object");
      continue;
    }
    config_ = std::move(*doc);
    hasConfig_ = true;
    return true;
  }
  engine::Log::Warning("Remote config: no configuration document could be read");
  return false;
}

// Tells only that the key is present; a typed read may still return its default.
bool RemoteConfigService::HasKey(const std::string& key) {
  return Get().config_.contains(key);
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) {
  const auto& c = Get().config_;
  auto it = c.find(key);
  if (it == c.end()) return defaultValue;
  if (!it->is_boolean()) {
    WrongType(key, "a boolean");
    return defaultValue;
  }
  return it->get<bool>();
}

int RemoteConfigService::GetInt(const std::string& key, int defaultValue) {
  const auto& c = Get().config_;
  auto it = c.find(key);
  if (it == c.end()) return defaultValue;
  // nlohmann also counts unsigned values as integers, so this test comes first and large ones are
  // compared unsigned. 3000000000 exceeds 2147483647 and ends at the range warning, while 30.0 is
  // stored as a floating number and is refused as not an integer.
  if (it->is_number_unsigned()) {
    auto u = it->get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(u);
  } else if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  } else {
    WrongType(key, "an integer");
    return defaultValue;
  }
  WrongType(key, "an integer in range");
  return defaultValue;
}

float RemoteConfigService::GetFloat(const std::string& key, float defaultValue) {
  const auto& c = Get().config_;
  auto it = c.find(key);
  if (it == c.end()) return defaultValue;
  // Integers are accepted too, so 5 reads as 5.0.
  if (!it->is_number()) {
    WrongType(key, "a number");
    return defaultValue;
  }
  double v = it->get<double>();
  // Checked while still a double, since converting a value beyond float's range is undefined; 1e39
  // therefore gives the default.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    WrongType(key, "a number in range");
    return defaultValue;
  }
  return static_cast<float>(v);
}

std::string RemoteConfigService::GetString(const std::string& key,
                                           const std::string& defaultValue) {
  const auto& c = Get().config_;
  auto it = c.find(key);
  if (it == c.end()) return defaultValue;
  if (!it->is_string()) {
    WrongType(key, "a string");
    return defaultValue;
  }
  return it->get<std::string>();
}

// Takes effect at the next fetch; the document already loaded is left alone.
void RemoteConfigService::SetConfigFile(std::string path) {
  Paths().config = std::move(path);
}
const std::string& RemoteConfigService::configFile() {
  return Paths().config;
}
void RemoteConfigService::SetDefaultsFile(std::string path) {
  Paths().defaults = std::move(path);
}
const std::string& RemoteConfigService::defaultsFile() {
  return Paths().defaults;
}

}  // namespace sdk
