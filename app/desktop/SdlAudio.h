#pragma once

#include <SDL.h>

#include <atomic>

namespace engine {
class AudioSystem;
}

namespace desktop {

// The sound device: SDL pulls buffers from its own thread and the engine's
// software mixer fills them. Without a device the game runs silent.
class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open(engine::AudioSystem* mixer);
  void Close();
  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  static void Callback(void* self, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  std::atomic<engine::AudioSystem*> mixer_{nullptr};
  int rate_ = 0, channels_ = 0;
};

}  // namespace desktop
