// The default bicycle ridden round the test track by the autopilot, headless,
// at the runner's frame step, against the bare physics library on the same
// track in the same run, and against a second floor built without the game
// at all (a bare body over a generated 6,000-triangle strip). Goals: the
// ride costs at most 3 times either floor per simulated second
// ("x_bare_bullet", "x_bare_mesh"), runs 1,500 times real time or more
// ("x_real_time"), and the process peaks under 100 MB.
#include <benchmark/benchmark.h>

#include "bench/BareBulletRide.h"
#include "bench/BareMeshRide.h"
#include "bench/TrackRide.h"
#include "engine/platform/Log.h"

namespace {

void RideTestTrack(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  const double seconds = static_cast<double>(state.range(0));
  bench::BareBulletRide bare;
  bench::BareMeshRide mesh;
  double simulated = 0, wall = 0, bareWall = 0, meshWall = 0;
  int laps = 0, crashed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Alternate the two, so a change in the machine's load hits both.
    bareWall += bare.Ride(seconds);
    meshWall += mesh.Ride(seconds);
    auto ride = std::make_unique<bench::TrackRide>(1);
    if (!ride->ready(1)) {
      state.SkipWithError("no autopilot on the test track");
      return;
    }
    state.ResumeTiming();
    wall += ride->Ride(seconds);
    simulated += seconds;
    laps += ride->laps();
    crashed += ride->crashed();
    state.PauseTiming();
    ride.reset();
    state.ResumeTiming();
  }
  const double steps = simulated / bench::BareBulletRide::kStep;
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["x_bare_bullet"] = bareWall > 0 ? wall / bareWall : 0;
  state.counters["ride_us_per_step"] = wall / steps * 1e6;
  state.counters["bare_us_per_step"] = bareWall / steps * 1e6;
  state.counters["x_bare_mesh"] = meshWall > 0 ? wall / meshWall : 0;
  state.counters["mesh_us_per_step"] = meshWall / steps * 1e6;
  state.counters["bare_triangles"] = bare.triangles();
  state.counters["mesh_triangles"] = mesh.triangles();
  state.counters["laps"] = benchmark::Counter(laps, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = bench::PeakMegabytes();
  if (crashed) state.SkipWithError("the bicycle crashed");
  if (bare.distance() < 10) state.SkipWithError("the bare body did not ride");
  if (mesh.distance() < 10) state.SkipWithError("the body on the strip did not ride");
}

BENCHMARK(RideTestTrack)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
