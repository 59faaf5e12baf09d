// A whole lap race headless: the longest racing track with the player on
// the autopilot and seven opponents on their AI drivers, every rider a full
// bicycle with its rider, ticked at the runner's frame step until every
// racer is home. Reports simulated seconds per wall second ("x_real_time",
// goal 400), and beside it the bare physics library riding one body in the
// same run ("x_bare_bullet": how many times slower the race is than that).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BareBulletRide.h"
#include "bench/TrackRide.h"
#include "content/ContentTypes.h"
#include "content/racing/RacingTrackCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/state/GameManager.h"

namespace {

bool AllHome(const RaceManager& race) {
  if (!race.started()) return false;
  for (const engine::Ref<RacerStatistics>& r : race.racers())
    if (r && r->racing()) return false;
  return true;
}

void LapRace(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  content::RegisterContentTypes();
  const auto& tracks = content::RacingTrackCatalog::All();
  const int track = static_cast<int>(tracks.size()) - 1;
  const float frame = bench::TrackRide::kFrame;
  bench::BareBulletRide bare;
  double simulated = 0, wall = 0, bareWall = 0;
  int unfinished = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameManager& g = GameManager::Instance();
    g.currentGameMode = GameMode::Racing;
    g.selectedLevel = track;
    g.totalRacers = 7;
    g.lapCount = tracks[track].laps;
    g.raceType = RaceType::Circuit;
    g.aiDifficulty = AIDifficulty::Meduim;
    auto engine = std::make_unique<engine::Engine>();
    engine::SceneManager::LoadScene("RacingGamplay");
    engine->Tick(frame);
    RaceManager* race = RaceManager::instance;
    auto* bike = engine::FindObjectOfType<Bicycle_code>();
    auto* pilot = bike ? bike->GetComponent<RideAutopilot>() : nullptr;
    if (!race || !pilot || race->racers().size() != 8) {
      state.SkipWithError("the race did not set up eight riders");
      return;
    }
    pilot->SetEnabled(true);
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    const int limit = 60 * 60 * 10;
    while (!AllHome(*race) && frames < limit) {
      engine->Tick(frame);
      ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wall += seconds;
    simulated += frames * frame;

    state.PauseTiming();
    unfinished += AllHome(*race) ? 0 : 1;
    bareWall += bare.Ride(frames * frame);
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["x_bare_bullet"] = bareWall > 0 ? wall / bareWall : 0;
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = bench::PeakMegabytes();
  if (unfinished > 0) state.SkipWithError("a race did not finish");
}

BENCHMARK(LapRace)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
