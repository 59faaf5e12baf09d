#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The runner's view of the rewards and offers: the device clock, the daily
// rewards' state and the store's counts.
nlohmann::ordered_json OffersSection();

// "clock +HOURS" / "clock -HOURS": moves the device clock.
bool ClockCommand(const std::vector<std::string>& args, std::string& error);
