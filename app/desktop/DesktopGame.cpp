#include "app/desktop/DesktopGame.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <iostream>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "app/headless/Dump.h"
#include "app/headless/Runner.h"
#include "app/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/FindElement.h"
#include "engine/ui/RectTransform.h"

#ifdef __EMSCRIPTEN__
// The page's look into a game played by hand (Module.spokesDump()): the same
// dump a script prints, for a test that drives the page with real touches.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spokes_dump() {
  static std::string text;
  text = headless::Dump::Build().dump(-1, ' ', false,
                                      nlohmann::ordered_json::error_handler_t::replace);
  return text.c_str();
}

// Where the active UI element `name` is, as fractions of the canvas from its
// top-left corner, so the page can put a finger on it; null when there is
// no such element.
extern "C" EMSCRIPTEN_KEEPALIVE const float* spokes_element_at(const char* name) {
  static float xy[2];
  if (!engine::Engine::HasCurrent() || engine::Screen::width <= 0 || engine::Screen::height <= 0)
    return nullptr;
  engine::GameObject* g = engine::ui::FindElement(name);
  if (!g) return nullptr;
  const engine::Vector2 at = static_cast<engine::RectTransform*>(g->transform())->ScreenCenter();
  xy[0] = at.x / static_cast<float>(engine::Screen::width);
  xy[1] = 1 - at.y / static_cast<float>(engine::Screen::height);
  return xy;
}
#endif

namespace desktop {

namespace {

DesktopOptions WindowOptions(const engine::LaunchOptions& o) {
  DesktopOptions d;
  d.followSettings = true;
  d.screenshotPath = o.screenshotPath;
  d.screenshotAfter = o.screenshotAfter;
  // A screenshot after N seconds should show the same moment on any
  // machine, however fast it draws: step time by the frame step then.
  if (!o.screenshotPath.empty()) d.frameStep = o.frameStep;
  return d;
}

}  // namespace

int RunWindowed(const engine::LaunchOptions& options) {
#ifdef __EMSCRIPTEN__
  // In a page the frame loop outlives this call, whose stack is reused: the
  // game and its window live as long as the page does.
  session::GameSession& game = *new session::GameSession(std::cerr);
  DesktopApp& window = *new DesktopApp();
#else
  session::GameSession game(std::cerr);
  DesktopApp window;
#endif
  if (!game.Open(options, false)) return session::kFailed;
  game.Begin(session::GameSession::SeedFor(options.seed), !options.offline);
  int code = session::kOk;
  if (!game.HasFirstScene(options.scene)) {
    code = session::kBadInput;
  } else if (!window.Open(WindowOptions(options))) {
    std::cerr << "spokes: the game window cannot open; try --headless\n";
    code = session::kFailed;
  } else {
    game.LoadFirstScene(options.scene);
    window.Run();
  }
  // Closing the window is leaving the game.
  game.Quit();
  window.Close();
  game.Stop();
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
  runner.onFrame = [&] {
    bool open = window.Present(options.frameStep);
#ifdef __EMSCRIPTEN__
    // A page shows nothing until it gets the browser back: the script's run
    // hands it over after every frame and carries on where it stopped.
    emscripten_sleep(0);
#endif
    return open;
  };
  runner.onStopping = [&] { window.Close(); };
  return runner.Run(options);
}

}  // namespace desktop
