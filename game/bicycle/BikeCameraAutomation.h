#pragma once

#include <nlohmann/json_fwd.hpp>

// The "camera" dump section: the gameplay camera.
nlohmann::ordered_json CameraSection();
