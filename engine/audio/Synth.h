#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Small mono generators, so the game's sounds can be made in code.

// A sine at `frequency` Hz, peak `amplitude`.
std::vector<float> SynthesizeTone(float frequency, float seconds, float amplitude = 0.5f,
                                  int sampleRate = 44100);
std::vector<float> SynthesizeSquare(float frequency, float seconds, float amplitude = 0.5f,
                                    int sampleRate = 44100);
// A sine gliding from `fromHz` to `toHz` (engine whines, whooshes).
std::vector<float> SynthesizeSweep(float fromHz, float toHz, float seconds, float amplitude = 0.5f,
                                   int sampleRate = 44100);
// White noise, the same for the same seed.
std::vector<float> SynthesizeNoise(float seconds, float amplitude = 0.5f, int sampleRate = 44100,
                                   uint32_t seed = 1);

// Shapes `samples` in place: a linear rise over `attack` seconds, a fall to
// `sustainLevel` over `decay`, and a fade to silence over the last `release`.
void ApplyEnvelope(std::vector<float>& samples, int sampleRate, float attack, float decay,
                   float sustainLevel, float release);
// Adds `source` × `gain` into `target` from sample `offset`, growing it as needed.
void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain = 1.0f,
             size_t offset = 0);

// A mono clip of `samples`.
std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples,
                                    int sampleRate = 44100);

}  // namespace engine
