#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The runner's view of the selection screens: the bicycle on show, the
// modes' and environments' locks, the grid of the level screen.
nlohmann::ordered_json SelectionSection();

// "progress FIELD VALUE": sets one counter of the saved record (Coins,
// CareerLevelsUnlocked, TimeLevelsUnlocked, GTLevelsUnlocked,
// OffroadLevelsUnlocked, extremeUnlocked) and saves, as progress made
// elsewhere would.
bool ProgressCommand(const std::vector<std::string>& args, std::string& error);
