/*
 * Has two sides that meet at voices_. On the main thread, Update advances the sources and Publish
 * builds a fresh list of voices to swap in; Mix renders that list and keeps a cursor for each
 * voice id. The cursor runs on from buffer to buffer, so the published start frame counts only
 * when a voice is new or its generation has changed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextVoice{1};

float SampleAt(const float* s, int frames, int clipChannels, bool loop, double pos, int outChannel,
               int outChannels) {
  int i0 = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i0);
  int i1 = i0 + 1;
  // The last frame has no successor: a loop blends into frame 0 so the join is smooth, and a
  // single play holds the last value.
  if (i1 >= frames) i1 = loop ? 0 : i0;
  auto read = [&](int frame) {
    const float* f = s + static_cast<size_t>(frame) * clipChannels;
    // With several channels on both sides the index wraps, so output channel 2 of a stereo clip
    // reads its channel 0. A mono clip feeds each output channel the same sample.
    if (clipChannels == outChannels || (clipChannels > 1 && outChannels > 1))
      return f[outChannel % clipChannels];
    if (clipChannels == 1) return f[0];
    float sum = 0;  // many into one: the average
    for (int c = 0; c < clipChannels; ++c)
      sum += f[c];
    return sum / clipChannels;
  };
  const float a = read(i0);
  return a + (read(i1) - a) * frac;
}
}  // namespace

uint64_t AudioSystem::NewVoiceId() {
  return g_nextVoice++;
}

AudioSystem::~AudioSystem() {
  std::lock_guard lock(mixMutex_);
  voices_.clear();
}

void AudioSystem::Register(AudioSource* source) {
  sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  std::erase(sources_, source);
  // The mixer must not sound a source that is gone, even for a frame.
  Publish();
}

int AudioSystem::playingCount() const {
  // A source still waiting for its delay counts as well, because isPlaying is true for it.
  return static_cast<int>(std::count_if(sources_.begin(), sources_.end(),
                                        [](const AudioSource* s) { return s->isPlaying(); }));
}

void AudioSystem::Update() {
  const double dt = Time::unscaledDeltaTime;
  for (AudioSource* s : sources_)
    s->Advance(dt);
  Publish();
}

void AudioSystem::Publish() {
  // Built before the lock is taken, so Mix waits only for a swap. As this is declared ahead of the
  // lock, the old voices it receives are destroyed after the mutex is released.
  std::vector<Voice> next;
  const float listener = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  for (AudioSource* s : sources_) {
    if (s->paused_ || s->mute || (AudioListener::pause && !s->ignoreListenerPause)) continue;
    float gain = std::clamp(s->volume, 0.0f, 1.0f) * listener;
    if (const AudioMixerGroup* g = s->outputAudioMixerGroup.get()) gain *= g->gain();
    // The negated form also drops a NaN gain, which would otherwise spoil the whole sum.
    if (!(gain > 0)) continue;
    auto add = [&](const AudioClip* c, uint64_t id, uint64_t generation, double time, float scale,
                   bool loop) {
      // A clip with only a length has nothing to mix; its time still moves on in Advance.
      if (!c || c->frames() == 0) return;
      Voice v;
      v.id = id;
      v.generation = generation;
      v.samples = c->sharedSamples();
      v.channels = c->channels();
      v.sampleRate = c->sampleRate();
      v.startFrame = time * c->sampleRate();
      v.rate = s->EffectivePitch();
      v.gain = gain * scale;
      v.loop = loop;
      next.push_back(std::move(v));
    };
    if (s->playing_ && s->delay_ <= 0)
      add(s->clip.get(), s->GetInstanceID(), s->generation_, s->time_, 1.0f, s->loop);
    for (const AudioSource::OneShot& o : s->oneShots_)
      add(o.clip.get(), o.voice, 0, o.time, o.volumeScale, false);
  }
  std::lock_guard lock(mixMutex_);
  voices_.swap(next);
}

void AudioSystem::Mix(float* out, int frames, int channels, int sampleRate) {
  if (!out || frames <= 0 || channels <= 0) return;
  const size_t n = static_cast<size_t>(frames) * channels;
  std::fill(out, out + n, 0.0f);
  // The buffer is already zeroed at this point, so an unusable rate yields silence.
  if (sampleRate <= 0) return;
  std::lock_guard lock(mixMutex_);
  // Only voices in the current list are carried over. A source left out of a mix, such as a paused
  // one, loses its cursor and later resumes from its published time.
  std::unordered_map<uint64_t, Cursor> next;
  for (const Voice& v : voices_) {
    const int clipFrames = static_cast<int>(v.samples->size() / v.channels);
    if (clipFrames == 0) continue;
    Cursor cursor;
    auto it = cursors_.find(v.id);
    if (it != cursors_.end() && it->second.generation == v.generation)
      cursor = it->second;
    else
      cursor = {v.generation, v.startFrame};
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 into a 44100 Hz output steps by 1.
    const double step = v.rate * v.sampleRate / sampleRate;
    const float* s = v.samples->data();
    double pos = cursor.frame;
    for (int f = 0; f < frames; ++f) {
      if (pos >= clipFrames) {
        // The cursor stays past the end, so the voice remains silent until the main thread drops
        // it, and does not start over.
        if (!v.loop) break;
        pos = std::fmod(pos, clipFrames);
      }
      for (int c = 0; c < channels; ++c)
        out[static_cast<size_t>(f) * channels + c] +=
            v.gain * SampleAt(s, clipFrames, v.channels, v.loop, pos, c, channels);
      pos += step;
    }
    cursor.frame = pos;
    next[v.id] = cursor;
  }
  cursors_.swap(next);
  for (size_t i = 0; i < n; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
