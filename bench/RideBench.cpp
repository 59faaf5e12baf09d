// The default bicycle ridden round the test track by the autopilot, headless,
// at the runner's frame step: how many simulated seconds a wall second buys,
// and the peak memory of the process. Goal: 1,000 times real time or more.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "content/ContentTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void RideTestTrack(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  content::RegisterContentTypes();
  const float frame = 1.0f / 60.0f;
  const int framesPerRun = static_cast<int>(state.range(0)) * 60;
  double simulated = 0, wall = 0;
  int laps = 0;
  bool crashed = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine::SceneManager::LoadScene("BikeTestTrack");
    engine->Tick(frame);
    auto* bike = engine::FindObjectOfType<Bicycle_code>();
    auto* pilot = bike ? bike->GetComponent<RideAutopilot>() : nullptr;
    if (!pilot) {
      state.SkipWithError("no autopilot on the test track");
      return;
    }
    pilot->SetEnabled(true);
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < framesPerRun; ++f)
      engine->Tick(frame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += framesPerRun * frame;
    laps += pilot->lapsCompleted();
    crashed = crashed || bike->crashed;

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["laps"] = benchmark::Counter(laps, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = PeakMegabytes();
  if (crashed) state.SkipWithError("the bicycle crashed");
}

BENCHMARK(RideTestTrack)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
