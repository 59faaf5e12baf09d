#pragma once

#include <string>
#include <vector>

// The script command "race FIELD NUMBER": a race choice of the session state.
bool RaceCommand(const std::vector<std::string>& args, std::string& error);
