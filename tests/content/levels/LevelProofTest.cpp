// Every shipped level ridden by the autopilot, as a player holding the
// controls would: each must be finished within its time with at most one
// respawn. Each test case rides a slice of one set, so CTest spreads the
// sets over the cores; each level prints its statistics.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/levels/LevelLoader.h"
#include "content/levels/LevelRide.h"
#include "content/levels/LevelTimes.h"
#include "game/gameplay/TriggerManager.h"
#include "game/gameplay/replay/RideMedals.h"
#include "game/state/GameManager.h"
#include "tests/content/levels/LevelSetFixture.h"

namespace {

using spokes::test::kLevelsPerSlice;
using spokes::test::LevelSlice;

class LevelProof : public spokes::test::LevelSetFixture {
 protected:
  content::LevelRide Ride(const char* set, int level, int limit) {
    content::LevelRide::FreshSession();
    // Each level from a fresh start, as spokes --time-levels rides it, so
    // the two come to the same time.
    RestartEngine();
    // Twice its time, so a slow ride shows by how much.
    return content::LevelRide::Ride(std::string(set), level, 2.0f * static_cast<float>(limit),
                                    [this](float seconds) { Advance(seconds); });
  }
};

TEST_P(LevelProof, TheAutopilotFinishesEachLevelInItsTimeWithAtMostOneRespawn) {
  const LevelSlice& slice = GetParam();
  const std::vector<content::LevelRecord>& levels = content::LevelLoader::Set(slice.set);
  ASSERT_GT(static_cast<int>(levels.size()), slice.first) << slice.set << " has too few levels";
  int last = std::min(static_cast<int>(levels.size()), slice.first + kLevelsPerSlice);
  for (int i = slice.first; i < last; ++i) {
    const content::LevelRecord& level = levels[static_cast<size_t>(i)];
    int limit = level.values.timeInSeconds;
    content::LevelRide r = Ride(slice.set, i, limit);
    std::string ramps =
        r.flipRampSpeed < 0
            ? ""
            : "  flip ramps at " + std::to_string(static_cast<int>(r.flipRampSpeed)) + " km/h";
    std::printf("level %s %2d %-22s %6.1f s of %4d  respawns %d  top %5.1f km/h  flips %d%s%s\n",
                slice.set, i + 1, ("\"" + level.name + "\"").c_str(), r.seconds, limit, r.respawns,
                r.topSpeed, r.flips, ramps.c_str(), r.finished ? "" : "  NOT FINISHED");
    std::string which =
        std::string(slice.set) + " level " + std::to_string(i + 1) + " \"" + level.name + "\"";
    EXPECT_TRUE(r.finished) << which << " is not finished" << (r.failed ? " (failed)" : "")
                            << " after " << r.seconds << " s";
    EXPECT_LE(r.seconds, static_cast<float>(limit)) << which << " took longer than its time";
    EXPECT_LE(r.respawns, 1) << which << " needed " << r.respawns << " respawns";
    // The medals are measured against the autopilot's time: a ride that
    // strays from it means the table is out of date.
    const float reference = content::LevelTimes::Of(slice.set, level.name);
    EXPECT_GT(reference, 0) << which << " has no reference time";
    EXPECT_NEAR(r.seconds, reference, std::max(1.0f, 0.03f * reference))
        << which << ": the reference time no longer matches the ride; run spokes --time-levels";
    // An event shares the career's numbers, not its tracks: winning one
    // leaves the career level of its number without a ghost or a medal.
    if (std::string(slice.set) == content::LevelLoader::kEvents) {
      EXPECT_EQ(RideMedals::LevelMedal(static_cast<int>(GameMode::CAREER), i),
                RideMedals::Medal::None)
          << which;
      EXPECT_FALSE(std::filesystem::exists(data_->str() + "/ghosts/CAREER_" +
                                           std::to_string(i + 1) + ".ride"))
          << which;
    }
    // A stunt level's flip ramps count a flip only above their speed gate.
    if (r.flipRampSpeed >= 0 && (slice.mode == GameMode::GT_Stunt ||
                                 std::string(slice.set) == content::LevelLoader::kEvents)) {
      EXPECT_GE(r.flipRampSpeed, 45) << which << ": a flip ramp taken below its speed gate";
    }
    // An off-road ramp has a run-up that takes the autopilot, which rides
    // slower than a player at full pedal, well over its gate.
    if (r.flipRampSpeed >= 0 && slice.mode == GameMode::Offroad) {
      EXPECT_GE(r.flipRampSpeed, TriggerManager::kOffroadFlipSpeed + 5)
          << which << ": a flip ramp taken without a margin over its speed gate";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, LevelProof, ::testing::ValuesIn(spokes::test::LevelSlices()),
                         &spokes::test::LevelSliceName);

}  // namespace
