#include <iostream>
#include <string>

#include "app/headless/CommandLine.h"
#include "app/headless/Runner.h"
#include "app/session/GameSession.h"
#include "app/session/LevelTool.h"
#include "engine/platform/LaunchOptions.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebStorage.h"
#endif
#if SPOKES_WINDOW
#include "app/desktop/DesktopGame.h"
#include "app/desktop/SystemLeaks.h"

// Read by the sanitizer build's leak check; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return desktop::SystemLeakSuppressions();
}
#endif

namespace {

int Run(int argc, char** argv) {
  if (headless::CommandLine::WantsHelp(argc, argv)) {
    std::cout << headless::CommandLine::Usage();
    return session::kOk;
  }
  engine::LaunchOptions& options = engine::LaunchOptions::Current();
  std::string error;
  if (!headless::CommandLine::Parse(argc, argv, options, error)) {
    std::cerr << "spokes: " << error << '\n' << headless::CommandLine::Usage();
    return session::kBadInput;
  }
  if (options.checkLevels || options.generateLevels || options.timeLevels)
    return session::RunLevelTool(options, std::cout, std::cerr);
  if (!options.headless) {
#if SPOKES_WINDOW
    if (!options.scriptPath.empty()) return desktop::RunScriptInWindow(options);
    return desktop::RunWindowed(options);
#else
    std::cerr << "spokes: this build has no game window; run it with --headless\n";
    return session::kBadInput;
#endif
  }
  headless::Runner runner(std::cout, std::cerr);
  return runner.Run(options);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // A page's game ends only when a script or a bad address ends it (the
  // windowed game never returns here): the page is told how.
  web::KeepSavesInBrowser();
  const int code = Run(argc, argv);
  web::Ended(code);
  return code;
#else
  return Run(argc, argv);
#endif
}
