#pragma once

#include "engine/core/Texture.h"

// The interface's pictures, drawn in code on first use and kept for the
// whole run (images hold references to them).
namespace content::ui::sprites {

// White, so an image's colour tints it. Sliced: corners keep their radius
// at any size.
engine::Sprite* RoundedBox();
engine::Sprite* Circle();
// A closed padlock, for what is still to be unlocked.
engine::Sprite* Padlock();
// A solid triangle pointing left or right, for browsing.
engine::Sprite* Arrow(bool left);
// A star to fill (the rating), and its outline for the empty state.
engine::Sprite* Star();
engine::Sprite* StarOutline();
engine::Sprite* Coin();
engine::Sprite* Gear();
engine::Sprite* Speaker();
engine::Sprite* MusicNote();
engine::Sprite* Vibrate();
engine::Sprite* Hand();
// The menu's scenery: dusk sky, hills and a road.
engine::Sprite* Backdrop();

}  // namespace content::ui::sprites
