#include <iostream>
#include <string>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/SystemLeaks.h"
#include "app/headless/CommandLine.h"
#include "app/headless/Runner.h"
#include "engine/platform/LaunchOptions.h"

// Read by the sanitizer build's leak check; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return desktop::SystemLeakSuppressions();
}

int main(int argc, char** argv) {
  engine::LaunchOptions& options = engine::LaunchOptions::Current();
  std::string error;
  if (!headless::CommandLine::Parse(argc, argv, options, error)) {
    std::cerr << "spokes: " << error << '\n' << headless::CommandLine::Usage();
    return headless::Runner::kBadInput;
  }
  if (!options.headless) {
    if (!options.scriptPath.empty()) return desktop::RunScriptInWindow(options);
    return desktop::RunWindowed(options);
  }
  headless::Runner runner(std::cout, std::cerr);
  return runner.Run(options);
}
