#include "app/desktop/SdlAudio.h"

#include <chrono>
#include <cstring>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace desktop {

bool SdlAudio::Open(engine::AudioSystem* mixer) {
  Close();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("Desktop: no sound (") + SDL_GetError() + ")");
    return false;
  }
  SDL_AudioSpec want{}, got{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for clicks to feel immediate
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  mixer_ = mixer;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    engine::Log::Info(std::string("Desktop: no sound device (") + SDL_GetError() + ")");
    mixer_ = nullptr;
    return false;
  }
  rate_ = got.freq;
  channels_ = got.channels;
  bufferFrames_ = got.samples;
  const char* driver = SDL_GetCurrentAudioDriver();
  lockstep_ = driver && std::strcmp(driver, "disk") == 0;
  {
    std::lock_guard lock(stepMutex_);
    gameSeconds_ = 0;
    mixedFrames_ = 0;
    closing_ = false;
  }
  if (lockstep_) engine::Log::Info("Desktop: the sound keeps step with the game's clock");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  {
    std::lock_guard lock(stepMutex_);
    closing_ = true;
  }
  stepped_.notify_all();
  if (device_) {
    // Stops the callback thread before the mixer can go away.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mixer_ = nullptr;
}

void SdlAudio::Advance(double gameSeconds) {
  if (!lockstep_ || !device_ || rate_ <= 0) return;
  std::unique_lock lock(stepMutex_);
  gameSeconds_ = gameSeconds;
  stepped_.notify_all();
  // A device that stopped pulling must not hang the game: give up after a while.
  const double behind = gameSeconds - static_cast<double>(bufferFrames_) / rate_;
  stepped_.wait_for(lock, std::chrono::seconds(2), [&] {
    return closing_ || static_cast<double>(mixedFrames_) / rate_ >= behind;
  });
}

void SdlAudio::Callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudio*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int channels = self->channels_ > 0 ? self->channels_ : 2;
  const int frames = len / static_cast<int>(sizeof(float)) / channels;
  if (self->lockstep_) {
    std::unique_lock lock(self->stepMutex_);
    // Long enough for a scene to build on a loaded machine; only a game
    // that stopped altogether lets the recording run ahead of it.
    self->stepped_.wait_for(lock, std::chrono::seconds(30), [&] {
      return self->closing_ ||
             static_cast<double>(self->mixedFrames_ + frames) / self->rate_ <= self->gameSeconds_;
    });
    self->mixedFrames_ += frames;
  }
  struct Notify {
    SdlAudio* self;
    ~Notify() {
      if (self->lockstep_) self->stepped_.notify_all();
    }
  } notify{self};
  engine::AudioSystem* mixer = self->mixer_.load();
  if (!mixer) {
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  mixer->Mix(out, frames, channels, self->rate_);
}

}  // namespace desktop
