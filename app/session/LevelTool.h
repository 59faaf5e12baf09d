#pragma once

#include <ostream>

#include "engine/platform/LaunchOptions.h"

namespace session {

// --check-levels and --generate-levels: the level files' own tools, run
// without starting the game. The process exit code.
int RunLevelTool(const engine::LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session
