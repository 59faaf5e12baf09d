#pragma once

#include <nlohmann/json_fwd.hpp>

// The "analytics" dump section: what was sent, and to whom.
nlohmann::ordered_json AnalyticsSection();
// The "remote" dump section: the remote switches and their values.
nlohmann::ordered_json RemoteSection();
