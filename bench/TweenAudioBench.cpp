// What a frame of tweens costs with many menu elements animating at once,
// and what one device buffer of the software mix costs with many voices.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

// Each tween yoyos without end, so none finishes during the run and every timed frame updates the
// full count. The vector gets its final size before the lambdas capture it, because they write
// through a reference and an index. The first tick stays outside the timed loop, which keeps
// first-frame work out of the figure.
void TweenFrame(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(count);
  for (int i = 0; i < count; ++i)
    engine::Tween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; },
                      1.0f, 1.0f)
        ->SetLoops(-1, engine::LoopType::Yoyo);
  engine.Tick(1.0f / 60);
  for (auto _ : state) {
    engine.Tick(1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(TweenFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void MixBuffer(benchmark::State& state) {
  engine::Engine engine;
  auto clip = engine::MakeClip("tone", engine::SynthesizeTone(440, 2.0f, 0.1f, 44100), 44100);
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    s->clip = clip.get();
    s->loop = true;
    // A different pitch for each voice, 0.80 up to 1.11 with 32 voices, so they read the shared
    // clip at different speeds.
    s->pitch = 0.8f + 0.01f * i;
    s->Play();
  }
  engine.Tick(1.0f / 60);
  auto& audio = engine.GetSystem<engine::AudioSystem>();
  // 512 frames of two channels. At 48000 Hz that is about 10.7 ms of sound, the time a mix must
  // stay under to keep up.
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    audio.Mix(out.data(), 512, 2, 48000);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixBuffer)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
