/*
 * Synthesizes named sounds by layering tones, sweeps and filtered noise, then hands them out as
 * cached clips. Get takes a lock, looks in the cache and on a miss calls Make, which maps the name
 * to a recipe. Recipes build a mono-style list of samples by shaping each layer with an envelope
 * and mixing it in at a time offset, so the order of filtering, shaping and mixing decides which
 * layers are affected. Get then limits the peak and stores the clip. Noise seeds are fixed
 * numbers, so a recipe gives the same samples on each run.
 */
#include "content/assets/sounds/SoundLibrary.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/math/Mathf.h"

namespace content {

namespace {

using Samples = std::vector<float>;
constexpr int kRate = SoundLibrary::kSampleRate;

Samples Tone(float hz, float seconds, float amp = 0.5f) {
  return engine::SynthesizeTone(hz, seconds, amp, kRate);
}
Samples Square(float hz, float seconds, float amp = 0.5f) {
  return engine::SynthesizeSquare(hz, seconds, amp, kRate);
}
Samples Noise(float seconds, float amp, uint32_t seed) {
  return engine::SynthesizeNoise(seconds, amp, kRate, seed);
}
void Envelope(Samples& s, float attack, float decay, float sustain, float release) {
  engine::ApplyEnvelope(s, kRate, attack, decay, sustain, release);
}
// Turns a time into a sample index, dropping the fraction: 0.5 s is 11025, and 0.125 s is 2756.25,
// cut to 2756.
size_t At(float seconds) {
  return static_cast<size_t>(seconds * kRate);
}
// A one-pole low-pass: noise turns into rumble, hiss into tyre roar.
void LowPass(Samples& s, float cutoffHz) {
  // The share of the gap to the input that each output sample closes. At 900 Hz it is about 0.23;
  // a lower cutoff gives a smaller share, hence a duller and also quieter result.
  float a = 1 - std::exp(-2 * engine::Mathf::PI * cutoffHz / kRate);
  // Starting from zero means the filtered sound rises from silence instead of jumping in.
  float y = 0;
  for (float& v : s)
    v = y += a * (v - y);
}
// A short decaying click, the unit of chains, ratchets and buttons.
Samples Click(float hz, float seconds, float amp, uint32_t seed) {
  // Sustain is zero, so the click has died away once the decay ends, at about 80% of its length.
  // Callers pass different seeds to keep repeated clicks from sounding identical.
  Samples s = Tone(hz, seconds, amp);
  engine::MixInto(s, Noise(seconds, amp * 0.5f, seed));
  Envelope(s, 0.001f, seconds * 0.8f, 0, seconds * 0.2f);
  return s;
}
// Equal temperament, where twelve steps double the pitch: 0 is 440 Hz, 3 is about 523 Hz and 12 is
// 880 Hz. Negative steps go down.
float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

Samples Pedalling() {
  // One second of two pedal strokes: a low push and chain ticks.
  Samples s(At(1.0f), 0);
  // The pushes start at 0 and 0.5 s and last 0.35 s, so the second ends at 0.85 s, inside the
  // one-second loop.
  for (int stroke = 0; stroke < 2; ++stroke) {
    Samples push = Tone(70, 0.35f, 0.25f);
    Envelope(push, 0.08f, 0.2f, 0.3f, 0.07f);
    engine::MixInto(s, push, 1, At(stroke * 0.5f));
  }
  for (int i = 0; i < 8; ++i)
    engine::MixInto(s, Click(2400, 0.02f, 0.12f, 10 + i), 1, At(i / 8.0f));
  return s;
}

Samples Freewheel() {
  // 24 evenly spaced clicks fill the second. The last starts at 23/24 s and ends near 0.97 s, so
  // the spacing carries on unbroken when the clip repeats.
  Samples s(At(1.0f), 0);
  for (int i = 0; i < 24; ++i)
    engine::MixInto(s, Click(3200, 0.012f, 0.15f, 40 + i), 1, At(i / 24.0f));
  return s;
}

Samples Skid() {
  Samples s = Noise(0.7f, 0.6f, 3);
  // Filtered before the sweep is mixed in, so only the noise is dulled and the squeal falling from
  // 900 to 500 Hz keeps its edge.
  LowPass(s, 1800);
  engine::MixInto(s, engine::SynthesizeSweep(900, 500, 0.7f, 0.08f, kRate));
  Envelope(s, 0.03f, 0.2f, 0.7f, 0.3f);
  return s;
}

Samples Crash() {
  Samples s = Noise(0.9f, 0.9f, 5);
  LowPass(s, 900);
  Envelope(s, 0.002f, 0.25f, 0.25f, 0.5f);
  // The thud has its own envelope, and the rattles below come in after both, so their level
  // doesn't follow the fading noise.
  Samples thud = engine::SynthesizeSweep(140, 40, 0.5f, 0.7f, kRate);
  Envelope(thud, 0.002f, 0.2f, 0.3f, 0.25f);
  engine::MixInto(s, thud);
  // Metal parts rattling after the fall.
  for (int i = 0; i < 5; ++i)
    engine::MixInto(s, Click(1800 + 400 * i, 0.05f, 0.2f, 60 + i), 1, At(0.12f + 0.09f * i));
  return s;
}

Samples Coin() {
  Samples a = Square(Note(14), 0.07f, 0.25f);  // B5
  Samples b = Square(Note(19), 0.25f, 0.25f);  // E6
  Envelope(b, 0.002f, 0.05f, 0.6f, 0.18f);
  // The second note starts where the first one ends, at 0.07 s, which makes the clip 0.32 s long.
  // This counts on MixInto lengthening the buffer.
  engine::MixInto(a, b, 1, At(0.07f));
  return a;
}

Samples Checkpoint() {
  Samples s;
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  // Notes of 0.18 s start 0.08 s apart, so neighbours overlap and ring together. The buffer starts
  // empty and grows with each mix, ending at about 0.42 s.
  for (int i = 0; i < 4; ++i) {
    Samples n = Tone(Note(notes[i]), 0.18f, 0.35f);
    engine::MixInto(n, Tone(Note(notes[i]) * 2, 0.18f, 0.08f));
    Envelope(n, 0.005f, 0.08f, 0.5f, 0.08f);
    engine::MixInto(s, n, 1, At(0.08f * i));
  }
  return s;
}

Samples Whoosh() {
  Samples s = Noise(0.55f, 0.5f, 7);
  LowPass(s, 1200);
  engine::MixInto(s, engine::SynthesizeSweep(300, 900, 0.55f, 0.05f, kRate));
  // Attack, decay and release add up to the full 0.55 s, so the sound swells for almost half its
  // length and then falls with no steady part.
  Envelope(s, 0.25f, 0.1f, 0.6f, 0.2f);
  return s;
}

Samples Fanfare(bool win) {
  Samples s;
  if (win) {
    // `notes` and `lengths` are read in step and must have equal counts. Notes follow end to end,
    // starting at 0, 0.12, 0.24, 0.36, 0.66 and 0.78 s, each doubled by a softer-edged tone an
    // octave lower.
    const int notes[] = {3, 7, 10, 15, 10, 15};
    const float lengths[] = {0.12f, 0.12f, 0.12f, 0.3f, 0.12f, 0.7f};
    float t = 0;
    for (int i = 0; i < 6; ++i) {
      Samples n = Square(Note(notes[i]), lengths[i], 0.18f);
      engine::MixInto(n, Tone(Note(notes[i] - 12), lengths[i], 0.2f));
      Envelope(n, 0.005f, 0.05f, 0.7f, lengths[i] * 0.4f);
      engine::MixInto(s, n, 1, At(t));
      t += lengths[i];
    }
  } else {
    const int notes[] = {2, 1, 0, -1};
    for (int i = 0; i < 4; ++i) {
      // Only the last note is long and slides, two semitones down. The others sweep from a pitch
      // to itself, which is a steady tone, with 0.02 s of silence before the next.
      float len = i == 3 ? 0.8f : 0.3f;
      Samples n = engine::SynthesizeSweep(Note(notes[i]), Note(notes[i] - (i == 3 ? 2 : 0)), len,
                                          0.3f, kRate);
      Envelope(n, 0.01f, 0.1f, 0.7f, len * 0.5f);
      engine::MixInto(s, n, 1, At(0.32f * i));
    }
  }
  return s;
}

Samples Cheer() {
  // A crowd: broad noise swelling and falling, with scattered claps.
  Samples s = Noise(2.5f, 0.35f, 11);
  LowPass(s, 2500);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The product of two unrelated slow waves moves the gain between 0.2 and 1 without an obvious
    // beat.
    s[i] *= 0.6f + 0.4f * std::sin(t * 5.3f) * std::sin(t * 1.7f);
  }
  Envelope(s, 0.3f, 0.5f, 0.8f, 0.6f);
  for (int i = 0; i < 30; ++i) {
    // Multiples of 0.618 modulo 1 scatter the claps without a random generator: i = 1, 2, 3 land
    // at about 1.46, 0.62 and 1.98 s. The latest possible start, 2.3 s, leaves room for the whole
    // clap.
    float t = 0.1f + 2.2f * std::fmod(i * 0.618f, 1.0f);
    engine::MixInto(s, Click(1200 + 37 * i, 0.03f, 0.25f, 100 + i), 1, At(t));
  }
  return s;
}

Samples Music() {
  // Eight bars of 4/4 at 120 beats a minute: 16 s, looping sample-exact.
  const float beat = 0.5f;
  Samples s(At(16.0f), 0);
  const int roots[] = {-9, -9, -5, -5, -7, -7, -2, -4};  // C, C, E, E, D, D, G, F
  for (int bar = 0; bar < 8; ++bar) {
    for (int b = 0; b < 4; ++b) {
      float t = (bar * 4 + b) * beat;
      // The bass sits an octave below the root and jumps up a fifth on every second beat. For a
      // root of -9 that is about 131 Hz, then 196 Hz.
      Samples bass = Square(Note(roots[bar] - 12 + (b % 2 ? 7 : 0)), beat * 0.9f, 0.12f);
      LowPass(bass, 600);
      Envelope(bass, 0.005f, 0.1f, 0.6f, 0.1f);
      engine::MixInto(s, bass, 1, At(t));
      // The seed differs for each hat, 200 to 231, and the hat falls halfway between two beats.
      Samples hat = Noise(0.04f, 0.06f, 200 + bar * 4 + b);
      Envelope(hat, 0.001f, 0.03f, 0, 0.01f);
      engine::MixInto(s, hat, 1, At(t + beat * 0.5f));
    }
    // Steps 0, 4 and 7 make a major chord on the bar's root. It lasts the full 2 s bar and fades
    // in its last 0.4 s, so chords don't pile up.
    for (int k : {0, 4, 7}) {
      Samples pad = Tone(Note(roots[bar] + k), beat * 4, 0.05f);
      Envelope(pad, 0.2f, 0.5f, 0.7f, 0.4f);
      engine::MixInto(s, pad, 1, At(bar * 4 * beat));
    }
  }
  s.resize(At(16.0f));  // tails that ran past the end would break the loop
  return s;
}

Samples Rain() {
  // Steady hiss with drops ticking on it; no swell, so the loop has no seam.
  Samples s = Noise(4.0f, 0.22f, 31);
  LowPass(s, 3200);
  for (int i = 0; i < 160; ++i) {
    // Starts stay below 3.95 s, so a drop of 0.012 s ends before the 4 s cut and none is chopped
    // at the loop point.
    float t = 3.95f * std::fmod(i * 0.618034f, 1.0f);
    engine::MixInto(s, Click(2600 + 53 * (i % 17), 0.012f, 0.08f, 300 + i), 1, At(t));
  }
  s.resize(At(4.0f));
  return s;
}

Samples Thunder() {
  // A crack, then a long rolling rumble.
  Samples crack = Noise(0.25f, 0.7f, 41);
  Envelope(crack, 0.002f, 0.2f, 0, 0.05f);
  Samples s = Noise(3.5f, 0.9f, 42);
  LowPass(s, 140);
  // A second pass steepens the roll-off, which one pass leaves too gentle for a deep rumble.
  LowPass(s, 200);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The bracket wavers between 0.4 and 1 for the rolling, while the exponential takes the level
    // down to about 4% at 3.5 s. The crack is mixed in afterwards, so it keeps its brightness and
    // full level.
    s[i] *= (0.7f + 0.3f * std::sin(t * 7.1f) * std::sin(t * 2.3f)) * std::exp(-t * 0.9f);
  }
  engine::MixInto(s, crack);
  return s;
}

// A cheer of the rider's own after a stunt: a rising vowel-like sweep with
// its overtone, three voices by `which`.
Samples Voice(int which) {
  // `which` indexes these arrays unchecked and must be 0, 1 or 2; the names "stunt_voice_1" to
  // "_3" are one higher.
  const float from[] = {220, 260, 180};
  const float to[] = {420, 520, 330};
  Samples s = engine::SynthesizeSweep(from[which], to[which], 0.5f, 0.3f, kRate);
  engine::MixInto(s, engine::SynthesizeSweep(from[which] * 2, to[which] * 2, 0.5f, 0.1f, kRate));
  Envelope(s, 0.03f, 0.15f, 0.6f, 0.2f);
  return s;
}

// Something light knocked over: a thud with the ring of what it is made of.
Samples Hit(float ringHz, float seconds, uint32_t seed) {
  Samples s = Noise(seconds, 0.5f, seed);
  LowPass(s, 700);
  // The ring joins after the filter, since a 900 Hz ring would be weakened by the 700 Hz cutoff.
  // Envelope times scale with `seconds`, so short and long hits have the same shape.
  engine::MixInto(s, Tone(ringHz, seconds, 0.3f));
  Envelope(s, 0.002f, seconds * 0.6f, 0.1f, seconds * 0.3f);
  return s;
}

Samples Splash() {
  Samples s = Noise(0.9f, 0.7f, 31);
  LowPass(s, 2500);
  Envelope(s, 0.01f, 0.3f, 0.3f, 0.5f);
  for (int i = 0; i < 6; ++i) {
    // Each droplet chirps upward and starts 150 Hz above the one before. The last ends at 0.71 s,
    // within the 0.9 s wash.
    Samples drop = engine::SynthesizeSweep(900 + 150 * i, 1500 + 150 * i, 0.06f, 0.12f, kRate);
    Envelope(drop, 0.002f, 0.04f, 0, 0.02f);
    engine::MixInto(s, drop, 1, At(0.2f + 0.09f * i));
  }
  return s;
}

Samples WaterLoop() {
  // Wheels through a puddle: a steady wash that loops without a seam.
  Samples s = Noise(1.0f, 0.35f, 33);
  LowPass(s, 1400);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] *= 0.7f + 0.3f * std::sin(2 * engine::Mathf::PI * 4 * static_cast<float>(i) / kRate);
  return s;
}

Samples Landslide() {
  Samples s = Noise(2.0f, 0.8f, 35);
  LowPass(s, 300);
  Envelope(s, 0.3f, 0.6f, 0.6f, 0.8f);
  // Eight knocks from 120 to 260 Hz, 0.2 s apart, at 60% gain. The last ends at 1.8 s, before the
  // 2 s rumble does.
  for (int i = 0; i < 8; ++i)
    engine::MixInto(s, Hit(120 + 20 * i, 0.2f, 40 + i), 0.6f, At(0.2f + 0.2f * i));
  return s;
}

Samples GateOpen() {
  // A barrier arm swinging up: a motor whine rising, then a stop.
  Samples s = engine::SynthesizeSweep(180, 320, 0.8f, 0.2f, kRate);
  Envelope(s, 0.05f, 0.1f, 0.8f, 0.1f);
  // Placed at 0.8 s, just as the motor sweep ends, so the clip grows by the length of the click.
  engine::MixInto(s, Click(600, 0.06f, 0.4f, 37), 1, At(0.8f));
  return s;
}

Samples Shutter() {
  Samples s = Click(2500, 0.03f, 0.5f, 38);
  // The second click starts 0.05 s after the first has ended, leaving a gap that keeps the two
  // apart to the ear.
  engine::MixInto(s, Click(1800, 0.04f, 0.4f, 39), 1, At(0.08f));
  return s;
}

Samples FinishBurst() {
  Samples s = Noise(0.6f, 0.5f, 41);
  LowPass(s, 3000);
  Envelope(s, 0.002f, 0.1f, 0.2f, 0.4f);
  for (int i = 0; i < 10; ++i)
    engine::MixInto(s, Click(2000 + 300 * (i % 4), 0.03f, 0.3f, 50 + i), 1, At(0.1f + 0.05f * i));
  return s;
}

// Matches names exactly and returns an empty list for an unknown one, which Get turns into null. A
// new sound needs a branch here and an entry in Names().
Samples Make(std::string_view name) {
  if (name == "pedalling") return Pedalling();
  if (name == "freewheel") return Freewheel();
  if (name == "skid") return Skid();
  if (name == "crash") return Crash();
  if (name == "coin") return Coin();
  if (name == "checkpoint") return Checkpoint();
  if (name == "whoosh") return Whoosh();
  if (name == "button_click") return Click(1500, 0.04f, 0.4f, 21);
  if (name == "button_back") return Click(900, 0.05f, 0.4f, 22);
  if (name == "win") return Fanfare(true);
  if (name == "lose") return Fanfare(false);
  if (name == "countdown_tick") {
    Samples s = Tone(880, 0.12f, 0.4f);
    Envelope(s, 0.002f, 0.05f, 0.4f, 0.05f);
    return s;
  }
  if (name == "countdown_go") {
    Samples s = Tone(1760, 0.45f, 0.4f);
    Envelope(s, 0.002f, 0.1f, 0.6f, 0.2f);
    return s;
  }
  if (name == "crowd_cheer") return Cheer();
  if (name == "stunt_voice_1") return Voice(0);
  if (name == "stunt_voice_2") return Voice(1);
  if (name == "stunt_voice_3") return Voice(2);
  if (name == "hit_box") return Hit(320, 0.25f, 43);
  if (name == "hit_ball") return Hit(180, 0.2f, 44);
  if (name == "hit_pin") return Hit(900, 0.35f, 45);
  if (name == "splash") return Splash();
  if (name == "water_loop") return WaterLoop();
  if (name == "landslide") return Landslide();
  if (name == "gate_open") return GateOpen();
  if (name == "camera_shutter") return Shutter();
  if (name == "finish_burst") return FinishBurst();
  if (name == "music_loop") return Music();
  if (name == "rain_loop") return Rain();
  if (name == "thunder") return Thunder();
  return {};
}

}  // namespace

// A fixed list that neither Get nor Make consults, so it has to be kept in step with Make by hand.
const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = {
      "pedalling",      "freewheel",      "skid",          "crash",       "coin",
      "checkpoint",     "whoosh",         "button_click",  "button_back", "win",
      "lose",           "countdown_tick", "countdown_go",  "crowd_cheer", "music_loop",
      "stunt_voice_1",  "stunt_voice_2",  "stunt_voice_3", "hit_box",     "hit_ball",
      "hit_pin",        "splash",         "water_loop",    "landslide",   "gate_open",
      "camera_shutter", "finish_burst",   "rain_loop",     "thunder"};
  return names;
}

std::shared_ptr<engine::AudioClip> SoundLibrary::Get(std::string_view name) {
  static std::mutex mutex;
  // The transparent comparator lets find() take a string_view without building a string for each
  // lookup.
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
  // Held during synthesis as well, so two threads asking for the same new sound make it once. The
  // cost is that requests for other sounds wait too.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  Samples samples = Make(name);
  // Unknown names aren't cached, so each such request goes through Make again.
  if (samples.empty()) return nullptr;
  // Keep every sound inside [-1, 1] whatever was layered into it.
  float peak = 0;
  for (float v : samples)
    peak = std::max(peak, std::fabs(v));
  // Scales only loud clips: a peak of 1.9 halves every sample, while a quiet sound keeps its level
  // relative to the others.
  if (peak > 0.95f)
    for (float& v : samples)
      v *= 0.95f / peak;
  auto clip = engine::MakeClip(std::string(name), std::move(samples), kRate);
  clips.emplace(std::string(name), clip);
  return clip;
}

}  // namespace content
