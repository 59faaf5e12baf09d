// The drift races' scores: every drift track ridden headless at each
// difficulty over the seeds the race proof uses, the player's bicycle on the
// autopilot, once with the opponents sliding their bends on the rear brake
// and once, in the same run, with them riding round on the front brake only
// (the anchor). Reports the opponents' mean drift score each way and the
// ratio, with their median lap and rescues, so the slide is seen to score
// without slowing the laps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/racing/RacingTrackCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/state/GameManager.h"

namespace {

struct DriftFigures {
  std::vector<float> scores;  // each opponent's drift score
  std::vector<float> laps;    // each opponent's lap times
  int respawns = 0;
  int unfinished = 0;
};

void RideDrift(int track, AIDifficulty difficulty, int seed, bool rearBrake, DriftFigures& f) {
  const auto& tracks = content::RacingTrackCatalog::All();
  GameManager& g = GameManager::Instance();
  g.currentGameMode = GameMode::Racing;
  g.selectedLevel = track;
  g.lapCount = tracks[track].laps;
  g.totalRacers = tracks[track].opponents;
  g.raceType = RaceType::Drift;
  g.aiDifficulty = difficulty;
  g.levelreward = tracks[track].reward;
  auto engine = std::make_unique<engine::Engine>();
  engine::Random::InitState(static_cast<uint32_t>(seed));
  engine::SceneManager::LoadScene("RacingGamplay");
  const float frame = 1.0f / 30.0f;
  engine->Tick(frame);
  RaceManager* race = RaceManager::instance;
  auto* bike = engine::FindObjectOfType<Bicycle_code>();
  if (!race || !bike) {
    ++f.unfinished;
    return;
  }
  if (auto* pilot = bike->GetComponent<RideAutopilot>()) pilot->SetEnabled(true);
  for (RaceAIDriver* d : engine::FindObjectsOfType<RaceAIDriver>(true))
    d->slideBends = rearBrake;
  float limit = race->referenceLapTime * static_cast<float>(g.lapCount) * 2.5f + 60;
  auto ended = [&] {
    if (!race->started()) return false;
    for (const engine::Ref<RacerStatistics>& r : race->racers())
      if (r && r->racing()) return false;
    return true;
  };
  for (float t = 0; t < limit && !ended(); t += frame)
    engine->Tick(frame);
  if (!ended()) ++f.unfinished;
  for (const engine::Ref<RacerStatistics>& r : race->racers()) {
    if (!r) continue;
    f.respawns += r->respawns;
    if (r->isPlayer) continue;
    f.scores.push_back(r->driftScore);
    f.laps.insert(f.laps.end(), r->lapTimes.begin(), r->lapTimes.end());
  }
}

float Mean(const std::vector<float>& v) {
  if (v.empty()) return 0;
  float sum = 0;
  for (float x : v)
    sum += x;
  return sum / static_cast<float>(v.size());
}

float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void DriftRace(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  content::RegisterScenesSectionsAndWords();
  const auto difficulty = static_cast<AIDifficulty>(state.range(0));
  const auto& tracks = content::RacingTrackCatalog::All();
  DriftFigures sliding, anchor;
  for (auto _ : state) {
    for (int track = 0; track < static_cast<int>(tracks.size()); ++track) {
      if (tracks[track].type != RaceType::Drift) continue;
      for (int seed : {1, 2, 3}) {
        RideDrift(track, difficulty, seed, false, anchor);
        RideDrift(track, difficulty, seed, true, sliding);
      }
    }
  }
  state.counters["drift_mean"] = Mean(sliding.scores);
  state.counters["anchor_drift_mean"] = Mean(anchor.scores);
  state.counters["x_anchor_drift"] =
      Mean(anchor.scores) > 0 ? Mean(sliding.scores) / Mean(anchor.scores) : 0;
  state.counters["lap_median_s"] = Median(sliding.laps);
  state.counters["anchor_lap_median_s"] = Median(anchor.laps);
  state.counters["rescues"] = sliding.respawns;
  state.counters["anchor_rescues"] = anchor.respawns;
  if (sliding.unfinished + anchor.unfinished > 0) state.SkipWithError("a drift race did not end");
}

// 0 Easy, 1 Medium, 2 Hard.
BENCHMARK(DriftRace)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
