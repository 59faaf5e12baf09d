#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Moves every source's playback on in real time, once a frame in the Update
// phase, and keeps the software mix.
//
// Threads: Mix may be called from the sound device's own thread. At the end
// of each Update the main thread hands the mixer a copy of what it needs
// (sample data shared, gains already multiplied out) under a mutex; Mix
// reads only that copy. Everything else here is main thread only. Headless
// runs never call Mix, and playback time moves on all the same.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem() = default;
  ~AudioSystem() override;
  void Update() override;

  // Overwrites `out` (`frames` interleaved frames of `channels`) with the sum
  // of every sounding source: samples × volume × group gain × listener
  // volume, resampled for pitch and rate by linear interpolation, and kept
  // within [-1, 1].
  void Mix(float* out, int frames, int channels, int sampleRate);

  // Sources playing their clip (one-shots not counted).
  int playingCount() const;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  static uint64_t NewVoiceId();

 private:
  struct Voice {
    uint64_t id = 0;
    uint64_t generation = 0;
    std::shared_ptr<const std::vector<float>> samples;
    int channels = 1;
    int sampleRate = 44100;
    double startFrame = 0;  // where to begin when the mixer has no cursor
    double rate = 1;        // pitch
    float gain = 1;
    bool loop = false;
  };
  struct Cursor {
    uint64_t generation = 0;
    double frame = 0;
  };
  void Publish();

  std::vector<AudioSource*> sources_;
  std::mutex mixMutex_;
  std::vector<Voice> voices_;                     // guarded by mixMutex_
  std::unordered_map<uint64_t, Cursor> cursors_;  // mixer-side, guarded by mixMutex_
};

}  // namespace engine
