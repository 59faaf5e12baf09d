// What one frame of the engine costs with many live objects or many waiting
// routines: both must leave nearly all of a 16 ms frame to the game itself.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 1; }
};

struct Sleeper : engine::Behaviour {
  int count = 0;
  void Start() override {
    for (int i = 0; i < count; ++i)
      StartRoutine(Sleep(1e9));
  }
  engine::Routine Sleep(double seconds) { co_await engine::Seconds(seconds); }
};

void FrameWithBehaviours(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Tick(kFrame);  // Start of all
  for (auto _ : state)
    engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  engine::GameObject::Create("sleeper")->AddComponent<Sleeper>()->count = n;
  engine.Tick(kFrame);  // starts the routines
  for (auto _ : state)
    engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
