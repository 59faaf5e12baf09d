// Races need several riders on one track: 1, 2, 4 and 8 full bicycles with
// riders, each ridden by the autopilot round the test track, headless at the
// runner's frame step, against the bare physics library in the same run.
// Goal: eight riders at 300 times real time or more ("x_real_time");
// "us_per_rider_frame" is what each rider adds to a frame.
#include <benchmark/benchmark.h>

#include "bench/BareBulletRide.h"
#include "bench/TrackRide.h"
#include "engine/platform/Log.h"

namespace {

void RaceRiders(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  const int riders = static_cast<int>(state.range(0));
  const double seconds = 30;
  bench::BareBulletRide bare;
  double simulated = 0, wall = 0, bareWall = 0;
  int crashed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bareWall += bare.Ride(seconds);
    auto race = std::make_unique<bench::TrackRide>(riders);
    if (!race->ready(riders)) {
      state.SkipWithError("a rider has no autopilot");
      return;
    }
    state.ResumeTiming();
    wall += race->Ride(seconds);
    simulated += seconds;
    crashed += race->crashed();
    state.PauseTiming();
    race.reset();
    state.ResumeTiming();
  }
  const double frames = simulated / bench::TrackRide::kFrame;
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["x_bare_bullet"] = bareWall > 0 ? wall / bareWall : 0;
  state.counters["us_per_rider_frame"] = wall / frames / riders * 1e6;
  state.counters["crashed"] = benchmark::Counter(crashed, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = bench::PeakMegabytes();
  if (bare.distance() < 10) state.SkipWithError("the bare body did not ride");
}

BENCHMARK(RaceRiders)
    ->ArgName("riders")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
