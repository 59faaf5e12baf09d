#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays a clip. Playback runs in real time times `pitch`, so sound goes on
// while the game is frozen (time scale 0) unless the listener is paused. A
// source that is disabled or on an inactive object stays silent: Play does
// nothing, and disabling stops it.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  bool loop = false;
  bool mute = false;  // keeps playing, silently
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  float volume = 1.0f;        // [0, 1]
  float pitch = 1.0f;         // playback rate, [0, 3]
  float spatialBlend = 0.0f;  // 0 2D .. 1 3D; kept for the scene, the mix is not spatial
  int priority = 128;

  // From the start of `clip` (restarts a clip already playing).
  void Play();
  // After `seconds` of real time.
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever else the source plays; one-shots
  // share the source's volume, pitch, mute and group but not isPlaying.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

  // Playing or waiting for its delay, and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Playback position in the clip, seconds.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    Ref<AudioClip> clip;
    double time = 0;
    float volumeScale = 1;
    uint64_t voice = 0;
  };
  // Moves playback on by `dt` real seconds.
  void Advance(double dt);
  float EffectivePitch() const;

  bool playing_ = false;
  bool paused_ = false;
  double delay_ = 0;
  double time_ = 0;
  uint64_t generation_ = 0;  // bumped on every jump, so the mixer resyncs
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
