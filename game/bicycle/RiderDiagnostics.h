#pragma once

#include <nlohmann/json_fwd.hpp>

// The "rider" dump section: the rider's animator and IK.
nlohmann::ordered_json RiderSection();
