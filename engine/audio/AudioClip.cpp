/*
 * Builds clips whose channel count and rate are at least 1, so the divisions here cannot hit zero.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int sampleRate) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::move(name);
  clip->channels_ = std::max(channels, 1);
  clip->sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
  // A trailing partial frame has no sample for every channel: drop it.
  samples.resize(samples.size() - samples.size() % clip->channels_);
  // Counts whole frames: 88200 samples in 2 channels are 44100 frames, or 1 second at 44100.
  clip->length_ = static_cast<double>(samples.size() / clip->channels_) / clip->sampleRate_;
  clip->samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds,
                                                   int channels, int sampleRate) {
  // No samples are stored, so frames() is 0 and the computed length of 0 is replaced by the
  // requested one; a negative request gives 0.
  auto clip = Create(std::move(name), {}, channels, sampleRate);
  clip->length_ = lengthSeconds > 0 ? lengthSeconds : 0;
  return clip;
}

int AudioClip::frames() const {
  return static_cast<int>(samples_->size() / channels_);
}

}  // namespace engine
