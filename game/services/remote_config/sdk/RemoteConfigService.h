#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace sdk {

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Failed, Success, Pending };

// What the fetch-completed notification carries.
struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
  ConfigRequestStatus status = ConfigRequestStatus::None;
};

// An asynchronous call in flight; `done` turns true on a later frame.
struct AsyncOperation {
  bool done = false;
  bool failed = false;
};
using Operation = std::shared_ptr<AsyncOperation>;

// Local stand-in for the remote configuration service and its sign-in. The
// "server" is a JSON object of key -> value read at each fetch: the file
// given on the command line, else remote_config.json in the data folder,
// else the packaged defaults. Calls complete on the main thread a frame
// later. Offline, a fetch can only answer with what an earlier fetch of this
// run brought; on the first one it fails without a notification.
class RemoteConfigService : public engine::EngineSystem {
 public:
  static constexpr const char* kDataFileName = "remote_config.json";

  static bool CheckForInternetConnection();
  static Operation InitializeAsync();
  static bool IsSignedIn();
  static Operation SignInAnonymouslyAsync();

  using FetchHandler = std::function<void(const ConfigResponse&)>;
  static int AddFetchCompleted(FetchHandler handler);
  static void RemoveFetchCompleted(int id);

  // The attribute records carry nothing the stand-in uses.
  template <class UserAttributes, class AppAttributes>
  static Operation FetchConfigsAsync(const UserAttributes&, const AppAttributes&) {
    return Fetch();
  }

  // Reads of the fetched configuration. A missing key, or a value of another
  // type (logged), gives the default.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);

  // -- the stand-in's own settings --
  // A document to serve instead of the one named on the command line
  // (--remote-config FILE); empty: the command line's, if any.
  static void SetConfigFile(std::string path);
  static const std::string& configFile();
  // The packaged defaults document.
  static void SetDefaultsFile(std::string path);
  static const std::string& defaultsFile();

  void Update() override;

 private:
  enum class Kind { Core, SignIn, Fetch };
  struct Pending {
    Operation op;
    Kind kind;
  };
  static RemoteConfigService& Get();
  static Operation Fetch();
  static Operation Queue(Kind kind);
  bool LoadDocument();
  void Finish(Pending& p);

  bool coreReady_ = false;
  bool signedIn_ = false;
  bool hasConfig_ = false;
  nlohmann::ordered_json config_ = nlohmann::ordered_json::object();
  std::vector<Pending> pending_;
  std::vector<std::pair<int, FetchHandler>> handlers_;
  int nextHandler_ = 1;
};

}  // namespace sdk
