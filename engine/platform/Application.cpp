#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, spokes_open_url, (const char* url), {
  if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultIdentifier = "com.spokes.game";

// The member initialisers are the state before Init, and Reset relies on them by assigning a fresh
// AppState.
struct AppState {
  std::string dataPath;
  std::string lastError;
  bool headless = false;
  bool ownsLogFile = false;
  std::vector<std::string> openedUrls;
  bool quit = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string version = kDefaultVersion;
  std::string identifier = kDefaultIdentifier;
};

// Built on first use, so it is ready even for a call made during static initialisation.
AppState& State() {
  static AppState s;
  return s;
}

// An unset or empty HOME falls back to the user's passwd entry; an empty result means neither gave
// a folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  // pw_dir points into this buffer, so it must be copied into the returned string before the
  // function ends.
  char buffer[4096];
  if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

std::string DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME=/data the result is /data/spokes.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "spokes").string();
  std::string home = HomeFolder();
  if (home.empty()) return {};
  return (fs::path(home) / ".local" / "share" / "spokes").string();
}

// Returns false so that Init can record, log and leave in one statement.
bool Fail(const std::string& message) {
  State().lastError = message;
  Log::Error(message);
  return false;
}

// Root may write almost anywhere, so permission bits say little: make a file.
bool CanWriteIn(const std::string& folder, std::string& error) {
  // The process id keeps two running games from probing under the same name, and O_EXCL makes the
  // open fail rather than touch a file that already exists.
  std::string probe = (fs::path(folder) / (".write-probe-" + std::to_string(getpid()))).string();
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// What is refused, and why, for the warning. Empty means the address may open.
std::string RefusalReason(std::string_view url) {
  // The checks run from the whole text to its parts: later steps count on plain ASCII, and the
  // host check on a known scheme.
  if (url.empty()) return "empty address";
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the upper bound without
    // this cast.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return "space, control or non-ASCII character";
    // Never valid unescaped in an address, or able to chain a command if the
    // address ever met a shell. '&' stays: store links need it in queries.
    if (std::strchr(";|`$<>\\\"'(){}^", c)) return std::string("character '") + c + "'";
  }
  // The first colon ends the scheme, so a port's colon further on does no harm; a leading colon
  // leaves the scheme empty.
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "no scheme";
  std::string scheme;
  for (char c : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(c));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    // The size test comes first because rest[2] needs a third character. A rest of "///x" has a
    // slash there and so names no host.
    if (rest.substr(0, 2) != "//" || rest.size() == 2 || std::strchr("/?#", rest[2]))
      return "no host";
    return {};
  }
  if (scheme == "market" || scheme == "itms-apps") {
    if (rest.empty() || rest == "//") return "nothing after the scheme";
    return {};
  }
  return "scheme '" + scheme + "' is not allowed";
}

// The refused text may hold anything; keep the log line one readable line.
std::string Printable(std::string_view text) {
  // The limit counts bytes: a text of 250 gives its first 200 and then three dots.
  std::string out;
  for (char c : text.substr(0, 200)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

bool Application::Init(const ApplicationOptions& options) {
  AppState& s = State();
  s.headless = options.headless;
  s.lastError.clear();
  s.dataPath.clear();

  std::string folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  if (folder.empty()) return Fail("Application: no data folder: HOME and XDG_DATA_HOME are unset");
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (!ec) folder = absolute.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();

  fs::create_directories(folder, ec);
  if (ec) return Fail("Application: cannot create data folder " + folder + ": " + ec.message());
  if (!fs::is_directory(folder, ec))
    return Fail("Application: data folder " + folder + " is not a folder");
  std::string error;
  s.dataPath = folder;
  if (!CanWriteIn(folder, error)) {
    // The game still runs: the saved game is read, and the player is told
    // on screen that nothing can be saved (the store says why).
    Log::Warning("Application: data folder " + folder + " is not writable (" + error +
                 "); running without a log file, and nothing can be saved");
    return true;
  }

  std::string logPath = (fs::path(folder) / "spokes.log").string();
  if (!Log::SetFile(logPath)) {
    s.dataPath.clear();
    return Fail("Application: cannot open log file " + logPath);
  }
  s.ownsLogFile = true;
  Log::Debug("Application: data folder " + folder);
  return true;
}

// The reference is to the shared state, so a later Init or Reset changes what it shows; copy the
// string to keep it.
const std::string& Application::persistentDataPath() {
  return State().dataPath;
}
const std::string& Application::lastError() {
  return State().lastError;
}
bool Application::isHeadless() {
  return State().headless;
}

bool Application::IsOpenableURL(const std::string& url) {
  return RefusalReason(url).empty();
}

namespace {
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  UrlOpener() = std::move(opener);
}

bool Application::OpenURL(const std::string& url) {
  std::string reason = RefusalReason(url);
  if (!reason.empty()) {
    Log::Warning("Application.OpenURL refused \"" + Printable(url) + "\": " + reason);
    return false;
  }
  AppState& s = State();
  s.openedUrls.push_back(url);
  Log::Info("Application.OpenURL " + url);
  if (s.headless) return true;
  if (UrlOpener()) {
    if (UrlOpener()(url)) return true;
    Log::Warning("Application.OpenURL: the platform could not open " + Printable(url));
    return false;
  }

#ifdef __EMSCRIPTEN__
  // In a browser the page opens it in a new tab, cut off from this one.
  spokes_open_url(url.c_str());
  return true;
#else
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning(std::string("Application.OpenURL: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reaped off the frame so a slow browser start never holds the game up and
  // no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

const std::vector<std::string>& Application::openedUrls() {
  return State().openedUrls;
}

// Only raises a flag; the main loop has to poll quitRequested and leave by itself.
void Application::Quit() {
  State().quit = true;
}
bool Application::quitRequested() {
  return State().quit;
}

// Reports the last value set, or the local network by default; nothing here probes the network.
NetworkReachability Application::internetReachability() {
  return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  State().reachability = reachability;
}

const std::string& Application::version() {
  return State().version;
}
void Application::SetVersion(const std::string& version) {
  State().version = version;
}
const std::string& Application::identifier() {
  return State().identifier;
}
void Application::SetIdentifier(const std::string& identifier) {
  State().identifier = identifier;
}

void Application::Reset() {
  // ownsLogFile must be read before the assignment below wipes it, and targetFrameRate is restored
  // separately because it lives outside AppState.
  AppState& s = State();
  if (s.ownsLogFile) Log::SetFile("");
  s = AppState{};
  targetFrameRate = -1;
}

}  // namespace engine
