#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::assets {

// The front end's background tune: a short loop made in code, kept for the
// whole run (sources only hold references to it).
engine::AudioClip* MenuMusic();

}  // namespace content::assets
