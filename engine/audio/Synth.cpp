/*
 * Fills vectors with mono samples computed from formulas, then shapes, layers and wraps them. The
 * generators size their output through Count, so an unusable duration or rate gives an empty
 * vector. Such a buffer can pass through ApplyEnvelope and MixInto before MakeClip turns it into a
 * clip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

size_t Count(float seconds, int sampleRate) {
  // The negated test rejects NaN along with zero and negative durations.
  if (!(seconds > 0) || sampleRate <= 0) return 0;
  return static_cast<size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
}
}  // namespace

std::vector<float> SynthesizeTone(float frequency, float seconds, float amplitude, int sampleRate) {
  std::vector<float> out(Count(seconds, sampleRate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * static_cast<float>(std::sin(kTwoPi * frequency * i / sampleRate));
  return out;
}

std::vector<float> SynthesizeSquare(float frequency, float seconds, float amplitude,
                                    int sampleRate) {
  std::vector<float> out(Count(seconds, sampleRate));
  for (size_t i = 0; i < out.size(); ++i) {
    // The fraction of the cycle done so far. At 441 Hz and 44100 samples per second a cycle is 100
    // samples, the first 50 of them positive.
    double phase = std::fmod(static_cast<double>(frequency) * i / sampleRate, 1.0);
    out[i] = phase < 0.5 ? amplitude : -amplitude;
  }
  return out;
}

std::vector<float> SynthesizeSweep(float fromHz, float toHz, float seconds, float amplitude,
                                   int sampleRate) {
  std::vector<float> out(Count(seconds, sampleRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = out.size() > 1 ? static_cast<double>(i) / (out.size() - 1) : 0;
    out[i] = amplitude * static_cast<float>(std::sin(phase));
    // Adds up the phase from the frequency of the moment. Multiplying that frequency by the
    // elapsed time instead would overshoot: a sweep from 200 to 400 Hz would end sounding at 600.
    phase += kTwoPi * (fromHz + (toHz - fromHz) * t) / sampleRate;
  }
  return out;
}

std::vector<float> SynthesizeNoise(float seconds, float amplitude, int sampleRate, uint32_t seed) {
  std::vector<float> out(Count(seconds, sampleRate));
  // Zero would stay zero through the shifts and xors below, so seed 0 gives the same noise as seed
  // 1.
  uint32_t x = seed ? seed : 1;
  for (float& s : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s = amplitude * (static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f);
  }
  return out;
}

void ApplyEnvelope(std::vector<float>& samples, int sampleRate, float attack, float decay,
                   float sustainLevel, float release) {
  if (sampleRate <= 0) return;
  const double n = static_cast<double>(samples.size());
  const double a = std::max(0.0f, attack) * static_cast<double>(sampleRate);
  const double d = std::max(0.0f, decay) * static_cast<double>(sampleRate);
  const double r = std::max(0.0f, release) * static_cast<double>(sampleRate);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double x = static_cast<double>(i);
    double g;
    // A zero attack or decay makes its range empty, so neither division can be by zero. With a =
    // 100, d = 100 and sustain 0.5, sample 50 gets 0.5 and sample 150 gets 0.75.
    if (x < a)
      g = x / a;
    else if (x < a + d)
      g = 1.0 - (1.0 - sustainLevel) * (x - a) / d;
    else
      g = sustainLevel;
    // The fade multiplies whichever stage is running, so in a short sound it may overlap the
    // attack. With n = 1000 and r = 200, sample 900 is halved.
    if (r > 0 && x > n - r) g *= std::max(0.0, (n - x) / r);
    samples[i] *= static_cast<float>(g);
  }
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain,
             size_t offset) {
  // Any gap between the old end and the offset is filled with silence.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i)
    target[offset + i] += source[i] * gain;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int sampleRate) {
  return AudioClip::Create(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace engine
