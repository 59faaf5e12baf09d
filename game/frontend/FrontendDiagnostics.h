#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The "menu" dump section: the live menu's mixer levels and music, the
// prompts, vibrations and the outside pages opened.
nlohmann::ordered_json MenuSection();
// The script command "lowmemory": the system's low-memory warning.
bool LowMemoryCommand(const std::vector<std::string>& args, std::string& error);
