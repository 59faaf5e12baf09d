#pragma once

#include "engine/core/Texture.h"

// The pictures of the store and the daily rewards, drawn in code on first
// use and kept for the whole run.
namespace content::reward_sprites {

// Card faces, sliced: a day still to come, the claimed days, the day to claim.
engine::Sprite* CardAhead();
engine::Sprite* CardClaimed();
engine::Sprite* CardNext();
// Reward pictures.
engine::Sprite* Bicycle();
engine::Sprite* NoAds();
engine::Sprite* Trophy();
// The play mark of a watch-video button.
engine::Sprite* Video();

}  // namespace content::reward_sprites
