#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The "bike" dump section: the player's bicycle, null when there is none.
nlohmann::ordered_json BikeSection();
// The script command "autopilot on|off".
bool AutopilotCommand(const std::vector<std::string>& args, std::string& error);
// `roll KMH`: the bicycle comes in at KMH along its heading, as if off a
// hill, for rides past what the legs hold on the flat.
bool RollCommand(const std::vector<std::string>& args, std::string& error);
