#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of a mixer. Its gain is its volume parameter (decibels) times the
// gains of the groups above it.
class AudioMixerGroup : public Object {
 public:
  std::string name;
  // Exposed parameter of the mixer holding this group's volume; empty: 0 dB.
  std::string volumeParameter;

  AudioMixer* audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  // "Master/sfx/ui"
  std::string path() const;
  // Linear gain of this group and its parents.
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  AudioMixerGroup* parent_ = nullptr;
};

}  // namespace engine
