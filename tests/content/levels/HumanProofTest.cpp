// Every shipped level ridden by the human-limited rider: arrow keys only,
// deliberate taps, a reaction time, a short view and an unsteady aim. Each
// must be finished within its time with at most two falls. Each test case
// rides a slice of one set and prints every level and the slice's figures
// (finish rate, falls per level, share of the time used), naming each
// level that fails and why.
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelRide.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr int kSlice = 10;  // levels per test case
constexpr int kMostFalls = 2;

struct Slice {
  const char* set;
  int first;
};

std::vector<Slice> Slices() {
  std::vector<Slice> out;
  for (const content::LevelGenerator::Plan& plan : content::LevelGenerator::Plans())
    for (int first = 0; first < plan.total; first += kSlice)
      out.push_back({plan.set, first});
  return out;
}

class HumanProof : public spokes::test::EngineTest, public ::testing::WithParamInterface<Slice> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    sdk::AdSimSettings::SetForTests(sdk::AdSimSettings::NoFullScreenFill());
  }
  void TearDown() override {
    engine::Input::SetProvider(nullptr);
    EngineTest::TearDown();
    GameManager::ResetForTests();
    sdk::AdSimSettings::SetForTests(nullptr);
  }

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
  const Slice& slice = GetParam();
  const std::vector<content::LevelRecord>& levels = content::LevelLoader::Set(slice.set);
  ASSERT_GT(static_cast<int>(levels.size()), slice.first) << slice.set << " has too few levels";
  int last = std::min(static_cast<int>(levels.size()), slice.first + kSlice);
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

INSTANTIATE_TEST_SUITE_P(Sets, HumanProof, ::testing::ValuesIn(Slices()),
                         [](const ::testing::TestParamInfo<Slice>& slice) {
                           return std::string(slice.param.set) + "_" +
                                  std::to_string(slice.param.first + 1);
                         });

}  // namespace
