#pragma once

#include <nlohmann/json.hpp>

// The runner's `ads` section: what the facade did, each manager's state per
// format, the capping pause, the reward slots, what is on the screen and
// what the local networks and the revenue reports saw.
nlohmann::ordered_json AdsDump();
