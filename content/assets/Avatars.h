#pragma once

#include <vector>

#include "engine/core/Texture.h"

namespace content::assets {

// The profile pictures a player picks from: riders in helmets of different
// colours, drawn in code once and kept for the whole run.
const std::vector<engine::Sprite*>& Avatars();

}  // namespace content::assets
