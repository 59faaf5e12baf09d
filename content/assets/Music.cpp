/*
 * Builds the menu tune out of synthesized tones on the first call and hands back the same clip on
 * later ones. The notes are laid end to end into one buffer, then a low pad is mixed under them
 * from the start.
 */
#include "content/assets/Music.h"

#include <vector>

#include "engine/audio/Synth.h"

namespace content::assets {

engine::AudioClip* MenuMusic() {
  static const std::shared_ptr<engine::AudioClip> clip = [] {
    constexpr int kRate = 22050;
    constexpr float kBeat = 0.25f;
    // A bright arpeggio over a held root, four bars that loop cleanly.
    const float notes[] = {261.63f, 329.63f, 392.0f, 523.25f, 392.0f,  329.63f, 293.66f, 349.23f,
                           440.0f,  587.33f, 440.0f, 349.23f, 246.94f, 293.66f, 392.0f,  493.88f};
    std::vector<float> mix;
    size_t offset = 0;
    for (float hz : notes) {
      std::vector<float> note = engine::SynthesizeTone(hz, kBeat, 0.22f, kRate);
      engine::ApplyEnvelope(note, kRate, 0.01f, 0.08f, 0.6f, 0.08f);
      engine::MixInto(mix, note, 1.0f, offset);
      // Advances by the real sample count: 0.25 s at 22050 Hz is 5512.5 samples, so a computed
      // offset could drift.
      offset += note.size();
    }
    // Sixteen beats match the sixteen notes above, 4 s in all; change both together.
    std::vector<float> pad = engine::SynthesizeTone(130.81f, kBeat * 16, 0.12f, kRate);
    engine::ApplyEnvelope(pad, kRate, 0.2f, 0.2f, 0.8f, 0.2f);
    engine::MixInto(mix, pad);
    return engine::MakeClip("MenuMusic", std::move(mix), kRate);
  }();
  return clip.get();
}

}  // namespace content::assets
