#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

// The promoted games' icons are drawn here rather than shipped: a tile in a
// colour of its own for each key, with a wheel on it. The same key always
// gives the same icon; icons live for the whole run.
engine::Ref<engine::Sprite> PromoIcon(const std::string& key);
