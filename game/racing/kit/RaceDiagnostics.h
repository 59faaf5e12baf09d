#pragma once

#include <nlohmann/json_fwd.hpp>

// The "race" dump section: the race's state, type and laps and each racer's
// standing, null when no race runs.
nlohmann::ordered_json RaceSection();
