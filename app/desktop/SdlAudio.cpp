/*
 * Plays the engine mixer's output through SDL's default sound device. Open records the format the
 * device settled on, and SDL then calls Callback from its own thread until Close stops it.
 */
#include "app/desktop/SdlAudio.h"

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
  // Only rate and channel count may differ from the request, so Callback can rely on float
  // samples. The device opens paused, which leaves time to store both values before the first
  // callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    engine::Log::Info(std::string("Desktop: no sound device (") + SDL_GetError() + ")");
    mixer_ = nullptr;
    return false;
  }
  rate_ = got.freq;
  channels_ = got.channels;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  if (device_) {
    // Stops the callback thread before the mixer can go away.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mixer_ = nullptr;
}

void SdlAudio::Callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudio*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int channels = self->channels_ > 0 ? self->channels_ : 2;
  // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
  const int frames = len / static_cast<int>(sizeof(float)) / channels;
  engine::AudioSystem* mixer = self->mixer_.load();
  if (!mixer) {
    // SDL does not clear the buffer beforehand, so silence has to be written.
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  mixer->Mix(out, frames, channels, self->rate_);
}

}  // namespace desktop
