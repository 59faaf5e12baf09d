#pragma once

#include <nlohmann/json_fwd.hpp>

// The "game" dump section: the session state as the screens see it.
nlohmann::ordered_json GameSection();
// The "save" dump section: the record as stored, null when nothing is.
nlohmann::ordered_json SaveSection();
