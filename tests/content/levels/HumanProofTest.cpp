// Every shipped level ridden by the human-limited rider: arrow keys only,
// deliberate taps, a reaction time, a short view and an unsteady aim. Each
// must be finished within its time with at most two falls. Each test case
// rides a slice of one set and prints every level and the slice's figures
// (finish rate, falls per level, share of the time used), naming each
// level that fails and why.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/levels/LevelLoader.h"
#include "content/levels/LevelRide.h"
#include "content/racing/RacingTrackCatalog.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/HumanRider.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/state/GameManager.h"
#include "tests/content/levels/LevelSetFixture.h"

namespace {

using spokes::test::kLevelsPerSlice;
using spokes::test::LevelSlice;

constexpr int kMostFalls = 2;

class HumanProof : public spokes::test::LevelSetFixture {
 protected:
  content::LevelRide Ride(const char* set, int level, int limit) {
    content::LevelRide::FreshSession();
    RestartEngine();
    keys_.ReleaseAll();
    engine::Input::SetProvider(&keys_);
    // A little over its time, so a slow ride shows by how much.
    return content::LevelRide::RideByHand(std::string(set), level,
                                          1.25f * static_cast<float>(limit), keys_,
                                          [this](float seconds) { Advance(seconds); });
  }

  engine::ScriptedInput keys_;
};

TEST_P(HumanProof, ANewcomerOnTheKeysFinishesEachLevelInItsTimeWithAtMostTwoFalls) {
  const LevelSlice& slice = GetParam();
  const std::vector<content::LevelRecord>& levels = content::LevelLoader::Set(slice.set);
  ASSERT_GT(static_cast<int>(levels.size()), slice.first) << slice.set << " has too few levels";
  int last = std::min(static_cast<int>(levels.size()), slice.first + kLevelsPerSlice);
  int finished = 0, falls = 0;
  float used = 0;
  std::string failing;
  for (int i = slice.first; i < last; ++i) {
    const content::LevelRecord& level = levels[static_cast<size_t>(i)];
    int limit = level.values.timeInSeconds;
    content::LevelRide r = Ride(slice.set, i, limit);
    std::string why;
    for (const std::string& f : r.falls)
      why += (why.empty() ? "" : ", ") + f;
    bool ok = r.finished && r.seconds <= static_cast<float>(limit) &&
              static_cast<int>(r.falls.size()) <= kMostFalls;
    std::printf("[by hand] %s %2d %-22s %6.1f s of %4d  falls %d  reached %4.0f of %4.0f m%s%s%s\n",
                slice.set, i + 1, ("\"" + level.name + "\"").c_str(), r.seconds, limit,
                static_cast<int>(r.falls.size()), r.reached, r.roadLength,
                r.finished ? "" : "  NOT FINISHED", why.empty() ? "" : "  falls: ", why.c_str());
    std::string which =
        std::string(slice.set) + " level " + std::to_string(i + 1) + " \"" + level.name + "\"";
    EXPECT_TRUE(r.started) << which << " did not start";
    EXPECT_TRUE(r.finished) << which << " is not finished" << (r.failed ? " (failed)" : "")
                            << " after " << r.seconds << " s, " << r.reached << " of "
                            << r.roadLength << " m" << (why.empty() ? "" : "; falls: " + why);
    EXPECT_LE(r.seconds, static_cast<float>(limit)) << which << " took longer than its time";
    EXPECT_LE(static_cast<int>(r.falls.size()), kMostFalls) << which << " falls: " << why;
    finished += ok ? 1 : 0;
    falls += static_cast<int>(r.falls.size());
    used += r.seconds / static_cast<float>(limit);
    if (!ok) failing += " " + std::to_string(i + 1);
  }
  int count = last - slice.first;
  std::printf(
      "[by hand] set %s levels %d-%d: finished %d/%d  falls per level %.2f  time used %.0f%%%s%s\n",
      slice.set, slice.first + 1, last, finished, count, static_cast<double>(falls) / count,
      100.0 * used / count, failing.empty() ? "" : "  failing:", failing.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sets, HumanProof, ::testing::ValuesIn(spokes::test::LevelSlices()),
                         &spokes::test::LevelSliceName);

// Every racing track at Easy, the player's bicycle on the same keys: the
// newcomer's race ends by its rules (home, or knocked out where the last
// rider of a lap goes), and it is never rescued three times within 20 s.
class HumanRace : public spokes::test::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::SetProvider(&keys_);
  }
  void TearDown() override {
    engine::Input::SetProvider(nullptr);
    EngineTest::TearDown();
    GameManager::ResetForTests();
  }
  engine::ScriptedInput keys_;
};

TEST_P(HumanRace, ANewcomerOnTheKeysFinishesEachRaceAtEasyWithoutARescueLoop) {
  const auto& tracks = content::RacingTrackCatalog::All();
  int index = GetParam();
  ASSERT_LT(index, static_cast<int>(tracks.size()));
  const content::RacingTrack& track = tracks[static_cast<size_t>(index)];
  GameManager& g = GameManager::Instance();
  g.currentGameMode = GameMode::Racing;
  g.selectedLevel = index;
  g.lapCount = track.laps;
  g.totalRacers = track.opponents;
  g.raceType = track.type;
  g.aiDifficulty = AIDifficulty::Easy;
  g.levelreward = track.reward;
  engine::Random::InitState(1);
  engine::SceneManager::LoadScene("RacingGamplay");
  Frames(1);
  RaceManager* race = RaceManager::instance;
  ASSERT_NE(race, nullptr);
  auto* bike = engine::FindObjectOfType<Bicycle_code>();
  ASSERT_NE(bike, nullptr);
  auto* pilot = bike->GetComponent<RideAutopilot>();
  ASSERT_NE(pilot, nullptr);
  RacerStatistics* player = bike->GetComponent<RacerStatistics>();
  ASSERT_NE(player, nullptr);
  // The road: the racing line once round for every lap, and a bit over.
  auto* human = bike->gameObject()->AddComponent<HumanRider>();
  human->bike = bike;
  human->keyboard = &keys_;
  human->cruiseSpeed = pilot->targetSpeed;
  for (int lap = 0; lap <= track.laps; ++lap)
    human->road.insert(human->road.end(), pilot->waypoints.begin(), pilot->waypoints.end());
  std::vector<float> rescues;
  int seen = 0, loops = 0;
  float limit = race->referenceLapTime * static_cast<float>(track.laps) * 2.5f + 60;
  const float dt = 1.0f / 30.0f;
  for (float t = 0; t < limit && player->racing(); t += dt) {
    Frames(1, dt);
    if (player->respawns != seen) {
      seen = player->respawns;
      rescues.push_back(race->raceTime());
      if (rescues.size() >= 3 && rescues.back() - rescues[rescues.size() - 3] < 20) ++loops;
    }
  }
  const char* end = player->finished     ? "finished"
                    : player->knockedOut ? "knocked out"
                                         : "STILL RIDING";
  std::printf("[by hand] race %-20s Easy  %-12s laps %d of %d  rescues %d  %.0f s\n",
              track.name.c_str(), end, player->lapsCompleted, track.laps, player->respawns,
              race->raceTime());
  EXPECT_FALSE(player->racing()) << track.name << ": still riding after " << race->raceTime()
                                 << " s, " << player->lapsCompleted << " of " << track.laps
                                 << " laps, " << player->respawns << " rescues";
  EXPECT_EQ(loops, 0) << track.name << ": rescued three times within 20 s";
}

INSTANTIATE_TEST_SUITE_P(Tracks, HumanRace, ::testing::Range(0, 8));

}  // namespace
