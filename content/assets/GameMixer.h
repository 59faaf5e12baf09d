#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"

namespace content::assets {

// The one mixer every scene's sounds go through, so a setting changed in
// the menu holds wherever the player goes. Groups under Master, each with
// its exposed volume of the same name: "ui", "sfx", "bgm", "AiEngine".
engine::AudioMixer* GameMixer();
// The group named `name`, or nullptr.
engine::AudioMixerGroup* GameMixerGroup(const char* name);

}  // namespace content::assets
