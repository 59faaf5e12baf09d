#include <iostream>
#include <string>

#include "app/desktop/DesktopGame.h"
#include "app/headless/CommandLine.h"
#include "app/headless/Runner.h"
#include "engine/platform/LaunchOptions.h"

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
