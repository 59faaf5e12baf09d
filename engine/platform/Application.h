#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

struct ApplicationOptions {
  // Empty: $XDG_DATA_HOME/spokes, else ~/.local/share/spokes.
  std::string dataDir;
  bool headless = false;
};

// The process the game runs in: where its data lives, leaving it, and the
// few outside services it may ask for.
class Application {
 public:
  // Settles the data folder (created with its parents when missing) and opens
  // the log file in it. False, with lastError() naming the folder, when it
  // cannot be made or written.
  static bool Init(const ApplicationOptions& options);
  static const std::string& persistentDataPath();
  static const std::string& lastError();
  static bool isHeadless();

  // Opens a web or store page. Only http(s) and the store schemes pass; the
  // address goes to xdg-open as one argument, never through a shell. Every
  // accepted address is recorded, and in headless runs only recorded.
  static bool OpenURL(const std::string& url);
  // The window build hands accepted addresses to its platform's opener;
  // without one they go to xdg-open. Cleared by passing an empty function.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  // The check OpenURL applies, for callers that want to know beforehand.
  static bool IsOpenableURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  static void Quit();
  static bool quitRequested();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static const std::string& version();
  static void SetVersion(const std::string& version);
  static const std::string& identifier();
  static void SetIdentifier(const std::string& identifier);

  // -1: as fast as the platform's default pacing allows.
  static inline int targetFrameRate = -1;

  // Back to the state before Init, for tests.
  static void Reset();
};

}  // namespace engine
