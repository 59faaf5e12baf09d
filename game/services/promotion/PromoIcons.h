#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

// The promoted games' icons are drawn here rather than shipped: a tile in a
// colour of its own for each key, with a wheel on it. The same key always
// gives the same icon. The last kMaxPromoIcons keys asked for are kept; an
// older one is let go, and its sprite reads empty until it is asked for
// again.
inline constexpr std::size_t kMaxPromoIcons = 64;
engine::Ref<engine::Sprite> PromoIcon(const std::string& key);
