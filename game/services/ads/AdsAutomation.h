#pragma once

#include <string>
#include <vector>

// The runner's `app background` and `app foreground`: the app leaving the
// screen and coming back, as a phone's home button and app switcher do.
bool AppStateCommand(const std::vector<std::string>& args, std::string& error);

// The runner's `ads PATH VALUE`: changes how the local ad networks answer
// from then on, e.g. `ads appOpen.fillRate 0` or `ads max.loadSeconds 20`.
bool AdsCommand(const std::vector<std::string>& args, std::string& error);
