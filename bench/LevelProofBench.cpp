// The proof of the level sets: every shipped level ridden headless by the
// autopilot to its finish, one after another in one process, at the
// runner's frame step. Reports the wall time of the whole proof, simulated
// seconds per wall second ("x_real_time", goal 1,000), the two-core wall
// time the proof costs when its slices run side by side ("two_core_s",
// goal under 60), and beside it the bare physics library riding one body
// for the same simulated time in the same run ("x_bare_bullet": how many
// times slower a level ride is than that).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BareBulletRide.h"
#include "bench/BenchFolder.h"
#include "bench/TrackRide.h"
#include "content/ContentTypes.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelRide.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/services/ads/sdk/AdSimSettings.h"

namespace {

void ProveEveryLevel(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  content::RegisterContentTypes();
  bench::BenchFolder folder;
  engine::Application::Init({folder.path, true});
  engine::KeyValueStore::Open(folder.path);
  sdk::AdSimSettings::SetForTests(sdk::AdSimSettings::NoFullScreenFill());
  const float frame = bench::TrackRide::kFrame;
  bench::BareBulletRide bare;
  double simulated = 0, wall = 0, bareWall = 0, slowestSlice = 0;
  int levels = 0, unfinished = 0, respawns = 0, flips = 0;
  float top = 0;
  bool print = true;
  for (auto _ : state) {
    const double before = simulated;
    auto start = std::chrono::steady_clock::now();
    for (const content::LevelGenerator::Plan& plan : content::LevelGenerator::Plans()) {
      const auto& set = content::LevelLoader::Set(plan.set);
      double slice = 0;
      for (size_t i = 0; i < set.size(); ++i) {
        content::LevelRide::FreshSession();
        auto engine = std::make_unique<engine::Engine>();
        double frames = 0;
        auto levelStart = std::chrono::steady_clock::now();
        content::LevelRide r = content::LevelRide::Ride(
            std::string(plan.set), static_cast<int>(i),
            static_cast<float>(set[i].values.timeInSeconds), [&](float seconds) {
              for (float t = 0; t < seconds - 1e-4f; t += frame, ++frames)
                engine->Tick(frame);
            });
        engine.reset();
        slice +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStart).count();
        if (i % 10 == 9 || i + 1 == set.size()) {
          slowestSlice = std::max(slowestSlice, slice);
          slice = 0;
        }
        simulated += frames * frame;
        ++levels;
        unfinished += r.finished ? 0 : 1;
        respawns += r.respawns;
        flips += r.flips;
        top = std::max(top, r.topSpeed);
        if (print)
          std::printf("%-9s %2zu %-24s %6.1f s of %4d  respawns %d  top %5.1f km/h  flips %d%s\n",
                      plan.set, i + 1, set[i].name.c_str(), r.seconds, set[i].values.timeInSeconds,
                      r.respawns, r.topSpeed, r.flips, r.finished ? "" : "  NOT FINISHED");
      }
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    print = false;
    state.PauseTiming();
    bareWall += bare.Ride(simulated - before);
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["levels"] = levels / runs;
  state.counters["wall_s"] = wall / runs;
  state.counters["simulated_s"] = simulated / runs;
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["x_bare_bullet"] = bareWall > 0 ? wall / bareWall : 0;
  // Two cores share the slices: the proof lasts at least half the whole
  // and at least its slowest slice.
  state.counters["two_core_s"] = std::max(wall / runs / 2, slowestSlice);
  state.counters["respawns"] = respawns / runs;
  state.counters["flips"] = flips / runs;
  state.counters["top_kmh"] = top;
  if (unfinished) state.SkipWithError("a level was not finished");
  sdk::AdSimSettings::SetForTests(nullptr);
}

BENCHMARK(ProveEveryLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
