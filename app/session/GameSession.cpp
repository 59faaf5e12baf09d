/*
 * Starts and ends one run of the game around process-wide state: the launch options, settings,
 * application and store are shared globals, while the engine and any temporary folder belong to
 * the session object. Open may stop halfway, so Stop goes by appOpen_ and not by whether an engine
 * exists. Begin and then LoadFirstScene follow a successful Open, and the destructor calls Stop.
 */
#include "app/session/GameSession.h"

#include <random>

#include "content/ContentTypes.h"
#include "content/data/ContentFolder.h"
#include "content/scenes/FirstScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserSettings.h"

namespace session {

GameSession::GameSession(std::ostream& err) : err_(err) {
  content::RegisterContentTypes();
}

GameSession::~GameSession() {
  Stop();
}

bool GameSession::Open(const engine::LaunchOptions& options, bool headless) {
  // Other layers read what the game was started with from here.
  if (&options != &engine::LaunchOptions::Current()) engine::LaunchOptions::Current() = options;
  appOpen_ = true;  // a half-made start is undone all the same
  engine::ApplicationOptions app;
  app.dataDir = options.dataDir;
  app.headless = headless;
  if (options.tempData) {
    temp_.emplace("spokes-data");
    if (!temp_->ok()) {
      err_ << "spokes: no temporary data folder: " << temp_->error() << '\n';
      return false;
    }
    app.dataDir = temp_->str();
  }
  if (!engine::Application::Init(app)) {
    err_ << "spokes: " << engine::Application::lastError() << '\n';
    return false;
  }
  // The player's settings sit beside a data folder that was given, so a
  // test or a second player keeps its own; else in the configuration folder.
  engine::UserSettings& settings = engine::UserSettings::Current();
  // Uses app.dataDir, not options.dataDir, so a run on a temporary folder gets its settings path
  // from that folder.
  settings.Open(engine::UserSettings::PathFor(app.dataDir));
  if (options.windowSize)
    settings.OverrideWindow(options.windowSize->first, options.windowSize->second);
  if (options.fullscreen) settings.OverrideFullscreen(true);
  if (options.quality) settings.OverrideQuality(*options.quality);
  // A store that cannot be opened still works in memory; the log says why.
  engine::KeyValueStore::Open(engine::Application::persistentDataPath());
  engine_ = std::make_unique<engine::Engine>();
  // Lets Quit work again when a session is reopened after Stop.
  quit_ = false;
  return true;
}

void GameSession::Begin(uint32_t seed, bool reachable) {
  engine::Random::InitState(seed);
  SetReachable(reachable);
  engine::Log::Info("Session: seed " + std::to_string(seed));
  engine::Log::Info("Session: game data in " + content::ContentFolder());
}

bool GameSession::HasFirstScene(const std::string& scene) {
  std::string name = scene.empty() ? content::FirstScene() : scene;
  if (engine::SceneManager::IsRegistered(name)) return true;
  err_ << "spokes: the first scene '" << name << "' is not in this build\n";
  return false;
}

bool GameSession::LoadFirstScene(const std::string& scene) {
  if (!HasFirstScene(scene)) return false;
  engine::SceneManager::LoadScene(scene.empty() ? content::FirstScene() : scene);
  return true;
}

void GameSession::Quit() {
  // After a failed first Open there is no engine, so nothing is sent or saved. The flag is set
  // before the game is told, so a handler that calls Quit again returns here.
  if (!engine_ || quit_) return;
  quit_ = true;
  engine_->SendApplicationQuit();
  // Comes after the message so that values the game stores while quitting are written too.
  engine::KeyValueStore::Save();
}

void GameSession::Stop() {
  Quit();
  engine_.reset();
  if (appOpen_) {
    engine::KeyValueStore::Close();
    engine::UserSettings::Current().Reset();
    engine::Application::Reset();
    appOpen_ = false;
  }
  // Last, because the store may have its files in this folder until it is closed.
  temp_.reset();
}

uint32_t GameSession::SeedFor(const std::optional<uint32_t>& seed) {
  // Tests whether a seed was given, not its value, so an explicit 0 is used as 0.
  return seed ? *seed : std::random_device{}();
}

void GameSession::SetReachable(bool reachable) {
  engine::Application::SetInternetReachability(
      reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                : engine::NetworkReachability::NotReachable);
}

}  // namespace session
