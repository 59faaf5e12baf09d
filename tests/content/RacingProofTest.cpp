// Every racing track ridden at every difficulty over several seeds, with the
// player's bicycle on the autopilot: every racer's race ends by the rules,
// rescues stay rare and never repeat in a loop, and harder opponents lap
// faster. Prints each track's figures.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/racing/RacingTrackCatalog.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using content::RacingTrack;
using content::RacingTrackCatalog;

namespace {

// Holds the result of one ride, and also the sums over three seeds. In the sums allEnded, loops
// and loopers keep their defaults, since those are checked ride by ride.
struct RaceFigures {
  bool allEnded = false;
  int racers = 0;
  int laps = 0;  // racer laps ridden
  int respawns = 0;
  int loops = 0;  // a racer rescued three times within 20 s
  std::string loopers;
  float simulated = 0;
  std::vector<float> aiLaps;
};

// Sorts its own copy, so the caller's laps keep their order. An even count gives the upper of the
// two middle values: 60, 62, 70, 80 gives 70. No laps give 0.
float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The parameter is a track index. The plain TEST_F on this fixture has none, so it must not call
// GetParam.
class RacingProof : public spokes::test::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  // Writes the race settings into the GameManager before loading the scene, then steps until
  // nobody is racing or the time limit is reached. Without a race manager it returns the default
  // figures, whose allEnded is false, so the caller's check fails.
  RaceFigures Ride(const RacingTrack& track, int index, AIDifficulty difficulty, int seed) {
    GameManager& g = GameManager::Instance();
    g.currentGameMode = GameMode::Racing;
    g.selectedLevel = index;
    g.lapCount = track.laps;
    g.totalRacers = track.opponents;
    g.raceType = track.type;
    g.aiDifficulty = difficulty;
    g.levelreward = track.reward;
    Random::InitState(static_cast<uint32_t>(seed));
    SceneManager::LoadScene("RacingGamplay");
    Frames(1);
    RaceFigures f;
    RaceManager* race = RaceManager::instance;
    if (!race) return f;
    auto* bike = FindObjectOfType<Bicycle_code>();
    if (auto* pilot = bike ? bike->GetComponent<RideAutopilot>() : nullptr) pilot->SetEnabled(true);

    std::map<const RacerStatistics*, std::vector<float>> rescues;
    // The last rescue count noticed for each racer. A first lookup creates a 0, so a racer that
    // was never rescued adds no time.
    std::map<const RacerStatistics*, int> seen;
    // Two and a half times the reference time plus a minute: 3 laps of 60 s allow 60 * 3 * 2.5 +
    // 60 = 510 s.
    float limit = race->referenceLapTime * static_cast<float>(track.laps) * 2.5f + 60;
    const float dt = 1.0f / 30.0f;
    for (float t = 0; t < limit; t += dt) {
      Frames(1, dt);
      // Beginning with started() keeps the time before the start, when nobody is racing yet, from
      // counting as the end.
      bool ended = race->started();
      for (const Ref<RacerStatistics>& r : race->racers()) {
        if (!r) continue;
        ended = ended && !r->racing();
        // One time is noted for each change seen, stamped with the race clock and not the loop's
        // t.
        if (r->respawns != seen[r.get()]) {
          seen[r.get()] = r->respawns;
          rescues[r.get()].push_back(race->raceTime());
        }
      }
      if (ended) {
        f.allEnded = true;
        break;
      }
    }
    f.simulated = race->raceTime();
    for (const Ref<RacerStatistics>& r : race->racers()) {
      if (!r) continue;
      ++f.racers;
      // A racer without a full lap counts as one, so its rescues are still set against a lap.
      f.laps += std::max(r->lapsCompleted, 1);
      f.respawns += r->respawns;
      const std::vector<float>& times = rescues[r.get()];
      // Compares each rescue with the one two before it. Times of 10, 18 and 27 s span 17 s and
      // count as a loop; with fewer than three rescues the body never runs.
      for (size_t i = 2; i < times.size(); ++i)
        if (times[i] - times[i - 2] < 20) {
          ++f.loops;
          f.loopers += r->racerName + " at " + std::to_string(times[i]) + " s; ";
        }
      // Difficulty is judged on the opponents, so the player's autopilot laps stay out of the
      // median.
      if (!r->isPlayer)
        for (float lap : r->lapTimes)
          f.aiLaps.push_back(lap);
    }
    return f;
  }
};

TEST_P(RacingProof, EveryRacerEndsWithFewRescuesAndHarderRidersLapFaster) {
  const auto& tracks = RacingTrackCatalog::All();
  int index = GetParam();
  ASSERT_LT(index, static_cast<int>(tracks.size()));
  const RacingTrack& track = tracks[index];
  // The order matters: the medians are stored by this index and compared from easiest to hardest
  // at the end.
  const AIDifficulty levels[] = {AIDifficulty::Easy, AIDifficulty::Meduim, AIDifficulty::Hard};
  const char* names[] = {"Easy", "Medium", "Hard"};
  float medians[3] = {0, 0, 0};
  for (int d = 0; d < 3; ++d) {
    RaceFigures all;
    // The same three seeds serve every difficulty, and their laps are pooled before the median is
    // taken, so one odd race weighs less.
    for (int seed : {1, 2, 3}) {
      RaceFigures f = Ride(track, index, levels[d], seed);
      EXPECT_TRUE(f.allEnded) << track.name << " " << names[d] << " seed " << seed
                              << ": a racer never finished";
      EXPECT_EQ(f.loops, 0) << track.name << " " << names[d] << " seed " << seed << ": "
                            << f.loopers;
      all.racers += f.racers;
      all.laps += f.laps;
      all.respawns += f.respawns;
      all.simulated += f.simulated;
      all.aiLaps.insert(all.aiLaps.end(), f.aiLaps.begin(), f.aiLaps.end());
    }
    medians[d] = Median(all.aiLaps);
    // Counts rescues of all racers, the player included: 4 rescues in 36 laps give 0.11.
    float perLap = all.laps > 0 ? static_cast<float>(all.respawns) / all.laps : 0;
    // The racer sum covers three seeds, hence the division by 3. The best lap is looked up only
    // when there are laps, since the smallest element of an empty list cannot be read.
    std::printf(
        "[race] %-20s %-6s racers %2d laps %3d median lap %6.1f s  best %6.1f s  "
        "rescues %2d (%.2f per lap)  %.0f s ridden\n",
        track.name.c_str(), names[d], all.racers / 3, all.laps, medians[d],
        all.aiLaps.empty() ? 0 : *std::min_element(all.aiLaps.begin(), all.aiLaps.end()),
        all.respawns, perLap, all.simulated);
    EXPECT_LE(perLap, 1.0f) << track.name << " " << names[d];
  }
  // A slower rider has the longer lap time, so the medians must fall strictly from Easy to Hard.
  EXPECT_GT(medians[0], medians[1]) << track.name << ": Easy should lap slower than Medium";
  EXPECT_GT(medians[1], medians[2]) << track.name << ": Medium should lap slower than Hard";
}

// A racer pushed through the ground falls without crashing or slowing: it
// must still be rescued, not fall for the rest of the race.
TEST_F(RacingProof, ARacerThatFallsThroughTheGroundIsRescued) {
  GameManager& g = GameManager::Instance();
  g.currentGameMode = GameMode::Racing;
  g.selectedLevel = 0;
  g.lapCount = 1;
  g.totalRacers = 3;
  g.aiDifficulty = AIDifficulty::Easy;
  Random::InitState(1);
  SceneManager::LoadScene("RacingGamplay");
  Frames(1);
  RaceManager* race = RaceManager::instance;
  ASSERT_NE(race, nullptr);
  // Waits at most 600 frames of 1/30 s, which is 20 s, for the start.
  for (int i = 0; i < 30 * 20 && !race->started(); ++i)
    Frames(1, 1.0f / 30);
  // Three seconds of riding, so the race is well under way before a racer is moved.
  Advance(3, 1.0f / 30);
  RacerStatistics* fallen = nullptr;
  // There is no break, so the last opponent in the list is taken; any one would do.
  for (const Ref<RacerStatistics>& r : race->racers())
    if (r && !r->isPlayer) fallen = r.get();
  ASSERT_NE(fallen, nullptr);
  auto* body = fallen->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  fallen->transform()->SetPosition(fallen->transform()->position() + Vector3(0, -30, 0));
  // Given a downward speed at once, so it does not pass for a racer that has merely stopped.
  body->SetVelocity(Vector3(0, -20, 0));
  Advance(4, 1.0f / 30);
  // Exactly one rescue within 4 s: none would leave it falling, and more would mean that it was
  // not put back on firm ground.
  EXPECT_EQ(fallen->respawns, 1);
  EXPECT_GT(fallen->transform()->position().y, -2) << "back on the track";
}

// The range leaves out its end, so the indices are 0 to 7. A ninth track is ridden only once the
// end is raised to 9.
INSTANTIATE_TEST_SUITE_P(Tracks, RacingProof, ::testing::Range(0, 8));

}  // namespace
