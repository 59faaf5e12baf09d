#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The "extreme" dump section: the ride of the extreme scene, null elsewhere.
nlohmann::ordered_json ExtremeSection();
// "autopilot on|off": the extreme rider's autopilot in the extreme scene,
// the bicycle's everywhere else.
bool ExtremeAutopilotCommand(const std::vector<std::string>& args, std::string& error);
