#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {
class AudioSystem;
}

namespace desktop {

// The sound device: SDL pulls buffers from its own thread and the engine's
// software mixer fills them. Without a device the game runs silent.
//
// On SDL's disk driver (SDL_AUDIODRIVER=disk, which writes the output to a
// file) the sound keeps step with the game's clock instead of the wall's:
// the device mixes no further than the game has run, and the game waits for
// the device to catch up, so the file holds what a player would have heard
// however fast or slow the frames were drawn. Sample n of the file is then
// n / rate seconds of game clock after the device opened.
class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open(engine::AudioSystem* mixer);
  void Close();
  bool isOpen() const { return device_ != 0; }
  bool lockstep() const { return lockstep_; }
  // The game's clock in seconds (unscaled, since the device opened); in
  // lockstep it lets the device mix up to there and waits until it has.
  void Advance(double gameSeconds);
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  static void Callback(void* self, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  std::atomic<engine::AudioSystem*> mixer_{nullptr};
  int rate_ = 0, channels_ = 0, bufferFrames_ = 0;
  bool lockstep_ = false;
  std::mutex stepMutex_;
  std::condition_variable stepped_;
  double gameSeconds_ = 0;   // guarded by stepMutex_
  int64_t mixedFrames_ = 0;  // guarded by stepMutex_
  bool closing_ = false;     // guarded by stepMutex_
};

}  // namespace desktop
