#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound: interleaved float samples at a sample rate. A clip may carry only
// a length and no samples; it plays silently for that long, which is all a
// headless run needs. Clips are shared by whoever loads them; sources hold
// Refs, and the mixer keeps the sample data alive while it reads it.
class AudioClip : public Object {
 public:
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int channels = 1, int sampleRate = 44100);
  static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds,
                                                 int channels = 1, int sampleRate = 44100);

  std::string name;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each); 0 for a silent clip.
  int frames() const;
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(length_); }
  double lengthExact() const { return length_; }
  const std::vector<float>& samples() const { return *samples_; }
  const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }

 private:
  AudioClip() = default;
  int sampleRate_ = 44100;
  int channels_ = 1;
  double length_ = 0;
  std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
