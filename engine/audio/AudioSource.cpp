/*
 * Keeps the playback state of one source: a main clip with its delay and position, and a list of
 * one-shots that each have their own position. The public calls only change this state;
 * AudioSystem moves it on through Advance and then builds the mixer's voices from it. A change of
 * generation_ tells the mixer to give up its own position and start from time_.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource() {
  if (Engine::HasCurrent()) Engine::Current().GetSystem<AudioSystem>().Register(this);
}

AudioSource::~AudioSource() {
  if (!Engine::HasCurrent()) return;
  if (AudioSystem* s = Engine::Current().FindSystem<AudioSystem>()) s->Unregister(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!isActiveAndEnabled() || !clip) return;
  playing_ = true;
  paused_ = false;
  // A negative or NaN delay fails the comparison and counts as none.
  delay_ = seconds > 0 ? seconds : 0;
  time_ = 0;
  ++generation_;
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  delay_ = 0;
  time_ = 0;
  oneShots_.clear();
  ++generation_;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = clip.get();
  double len = c ? c->lengthExact() : 0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
  ++generation_;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot || oneShot->lengthExact() <= 0) return;
  OneShot s;
  s.clip = Ref<AudioClip>(oneShot);
  s.volumeScale = std::max(volumeScale, 0.0f);
  s.voice = AudioSystem::NewVoiceId();
  oneShots_.push_back(std::move(s));
}

float AudioSource::EffectivePitch() const {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::Advance(double dt) {
  if (paused_ || dt <= 0) return;
  if (AudioListener::pause && !ignoreListenerPause) return;
  const double rate = EffectivePitch();
  if (playing_) {
    double left = dt;
    // The delay runs in real time, unaffected by pitch, and the rest of the step is played: with
    // 0.02 s of delay left and dt 0.05, the clip moves on by 0.03 s times the rate.
    if (delay_ > 0) {
      const double used = std::min(delay_, left);
      delay_ -= used;
      left -= used;
    }
    const AudioClip* c = clip.get();
    const double len = c ? c->lengthExact() : 0;
    if (len <= 0) {
      Stop();
    } else if (left > 0) {
      time_ += left * rate;
      if (time_ >= len) {
        if (loop) {
          // Keeps the overshoot, so 2.3 s into a 2 s clip becomes 0.3. The generation stays as it
          // is because Mix wraps its own cursor.
          time_ = std::fmod(time_, len);
        } else {
          playing_ = false;
          time_ = 0;
          ++generation_;
        }
      }
    }
  }
  // One-shots take the whole step, since the main clip's delay does not hold them back.
  for (OneShot& s : oneShots_)
    s.time += dt * rate;
  std::erase_if(oneShots_, [](const OneShot& s) {
    const AudioClip* c = s.clip.get();
    return !c || s.time >= c->lengthExact();
  });
}

}  // namespace engine
