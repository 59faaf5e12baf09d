#pragma once

#include "engine/platform/LaunchOptions.h"

namespace desktop {

// The game in its window until the player closes it: data folder, store,
// engine and first scene as in a headless run, but ticked by the clock and
// driven by the desktop's devices. Returns the process exit code.
int RunWindowed(const engine::LaunchOptions& options);

// An automation script carried out by the headless runner while the window
// shows every frame it steps.
int RunScriptInWindow(const engine::LaunchOptions& options);

}  // namespace desktop
