#include <iostream>
#include <string>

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
    std::cout << "spokes: the game window is not built yet; running headless instead" << std::endl;
  }
  headless::Runner runner(std::cout, std::cerr);
  return runner.Run(options);
}
