#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// Every sound the game plays, made in code from tones and noise, so nothing
// is downloaded and every build sounds the same. Clips are made on first use
// and shared from then on.
class SoundLibrary {
 public:
  // Loops: "pedalling" (the chain), "freewheel", "crowd_cheer", "music_loop",
  // "water_loop", "rain_loop", "wind", "brake_rub", and a tyre rolling on each
  // ground: "roll_asphalt", "roll_concrete", "roll_dirt", "roll_gravel",
  // "roll_wood", "roll_grass", "roll_sand".
  // One-shots: "skid", "crash", "landing", "coin", "checkpoint", "whoosh",
  // "button_click", "button_back", "win", "lose", "countdown_tick",
  // "countdown_go", "thunder"; the track's: "stunt_voice_1" to "_3", "hit_box",
  // "hit_ball", "hit_pin", "splash", "landslide", "gate_open",
  // "camera_shutter", "finish_burst".
  static std::shared_ptr<engine::AudioClip> Get(std::string_view name);
  static const std::vector<std::string>& Names();
  static constexpr int kSampleRate = 22050;
};

}  // namespace content
