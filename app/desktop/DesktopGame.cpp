#include "app/desktop/DesktopGame.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "app/headless/Runner.h"
#include "content/scenes/FirstScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

DesktopOptions WindowOptions(const engine::LaunchOptions& o) {
  DesktopOptions d;
  d.screenshotPath = o.screenshotPath;
  d.screenshotAfter = o.screenshotAfter;
  // A screenshot after N seconds should show the same moment on any
  // machine, however fast it draws: step time by the frame step then.
  if (!o.screenshotPath.empty()) d.frameStep = o.frameStep;
  return d;
}

}  // namespace

int RunWindowed(const engine::LaunchOptions& options) {
  engine::LaunchOptions::Current() = options;
  std::string tempDir;
  engine::ApplicationOptions app;
  app.dataDir = options.dataDir;
  if (options.tempData) {
    std::string pattern = (fs::temp_directory_path() / "spokes-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "spokes: cannot make a temporary data folder\n";
      return headless::Runner::kFailed;
    }
    tempDir = app.dataDir = pattern;
  }
  if (!engine::Application::Init(app)) {
    std::cerr << "spokes: " << engine::Application::lastError() << '\n';
    return headless::Runner::kFailed;
  }
  engine::KeyValueStore::Open(engine::Application::persistentDataPath());
  int code = headless::Runner::kOk;
  {
    engine::Engine eng;
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(seed);
    engine::Application::SetInternetReachability(
        options.offline ? engine::NetworkReachability::NotReachable
                        : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::string scene = options.scene.empty() ? content::FirstScene() : options.scene;
    DesktopApp window;
    if (!engine::SceneManager::IsRegistered(scene)) {
      std::cerr << "spokes: the first scene '" << scene << "' is not in this build\n";
      code = headless::Runner::kBadInput;
    } else if (!window.Open(WindowOptions(options))) {
      std::cerr << "spokes: the game window cannot open; try --headless\n";
      code = headless::Runner::kFailed;
    } else {
      engine::SceneManager::LoadScene(scene);
      window.Run();
    }
    // Closing the window is leaving the game: the store is saved like on a
    // phone going to the background for good.
    eng.SendApplicationQuit();
    engine::KeyValueStore::Save();
    window.Close();
  }
  engine::KeyValueStore::Close();
  engine::Application::Reset();
  if (!tempDir.empty()) {
    std::error_code ec;
    fs::remove_all(tempDir, ec);
  }
  return code;
}

int RunScriptInWindow(const engine::LaunchOptions& options) {
  DesktopApp window;
  DesktopOptions d = WindowOptions(options);
  d.deviceInput = false;  // the script is the player
  d.quitAfterScreenshot = false;
  d.vsync = false;  // a script runs as fast as it can be drawn
  d.frameStep = options.frameStep;
  headless::Runner runner(std::cout, std::cerr);
  runner.onStarted = [&] { return window.Open(d); };
  runner.onFrame = [&] { return window.Present(options.frameStep); };
  runner.onStopping = [&] { window.Close(); };
  return runner.Run(options);
}

}  // namespace desktop
