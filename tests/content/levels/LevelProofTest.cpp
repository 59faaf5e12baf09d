// Every shipped level ridden by the autopilot, as a player holding the
// controls would: each must be finished within its time with at most one
// respawn. Each test case rides a slice of one set, so CTest spreads the
// sets over the cores; each level prints its statistics.
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

constexpr int kSlice = 10;  // levels per test case

struct Slice {
  const char* set;
  GameMode mode;
  int first;
};

std::vector<Slice> Slices() {
  std::vector<Slice> out;
  for (const content::LevelGenerator::Plan& plan : content::LevelGenerator::Plans()) {
    std::string set = plan.set;
    GameMode mode = set == content::LevelLoader::kGtStunt   ? GameMode::GT_Stunt
                    : set == content::LevelLoader::kOffroad ? GameMode::Offroad
                                                            : GameMode::CAREER;
    for (int first = 0; first < plan.total; first += kSlice)
      out.push_back({plan.set, mode, first});
  }
  return out;
}

struct Ride {
  bool finished = false;
  bool failed = false;
  float seconds = 0;
  int respawns = 0;
  float topSpeed = 0;
  int flips = 0;
};

class LevelProof : public spokes::test::EngineTest, public ::testing::WithParamInterface<Slice> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    // No video to watch: a crash offers the free revive at once.
    sdk::AdSimSettings::SetForTests({{"rewarded", {{"fillRate", 0}}},
                                     {"interstitial", {{"fillRate", 0}}},
                                     {"rewardedInterstitial", {{"fillRate", 0}}},
                                     {"appOpen", {{"fillRate", 0}}}});
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameManager::ResetForTests();
    sdk::AdSimSettings::SetForTests(nullptr);
  }

  static bool Press(const char* element) {
    GameObject* g = engine::ui::FindElement(element);
    if (!g) return false;
    g->GetComponent<engine::Button>()->Press();
    return true;
  }

  // One level, from the scene's start to the finish, the clock running out
  // or twice its time; a crash takes the free revive.
  Ride RideLevel(GameMode mode, int level, int limit) {
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    Tovra_AdsManager::ResetForTests();
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = mode;
    gm.selectedLevel = level;
    engine::SceneManager::LoadScene(mode == GameMode::Offroad ? "OffRoadLevels" : "MyGamePlay");
    Frames(2);
    Ride ride;
    Tovra_GameController* c = Tovra_GameController::instance.get();
    Bicycle_code* bike = engine::FindObjectOfType<Bicycle_code>();
    if (!c || !bike) return ride;
    if (c->gameplay_UI.instructionPanel && c->gameplay_UI.instructionPanel->activeSelf())
      Press("PlayBtn");
    bike->GetComponent<RideAutopilot>()->SetEnabled(true);
    const float step = 0.25f;
    for (float t = 0; t < 2.0f * static_cast<float>(limit); t += step) {
      Advance(step);
      if (c->isCompleteCalled || c->isfailedCalled) break;
      ride.topSpeed = std::max(ride.topSpeed, bike->bikeSpeed);
      ride.seconds += step;
      if (Press("ReviveBtn")) ++ride.respawns;
    }
    ride.finished = c->isCompleteCalled;
    ride.failed = c->isfailedCalled;
    ride.flips = gm.flipCount;
    return ride;
  }
};

TEST_P(LevelProof, TheAutopilotFinishesEachLevelInItsTimeWithAtMostOneRespawn) {
  const Slice& slice = GetParam();
  const std::vector<content::LevelRecord>& levels = content::LevelLoader::Set(slice.set);
  ASSERT_GT(static_cast<int>(levels.size()), slice.first) << slice.set << " has too few levels";
  int last = std::min(static_cast<int>(levels.size()), slice.first + kSlice);
  for (int i = slice.first; i < last; ++i) {
    const content::LevelRecord& level = levels[static_cast<size_t>(i)];
    int limit = level.values.timeInSeconds;
    Ride r = RideLevel(slice.mode, i, limit);
    std::printf("level %s %2d %-22s %6.1f s of %4d  respawns %d  top %5.1f km/h  flips %d%s\n",
                slice.set, i + 1, ("\"" + level.name + "\"").c_str(), r.seconds, limit, r.respawns,
                r.topSpeed, r.flips, r.finished ? "" : "  NOT FINISHED");
    std::string which =
        std::string(slice.set) + " level " + std::to_string(i + 1) + " \"" + level.name + "\"";
    EXPECT_TRUE(r.finished) << which << " is not finished" << (r.failed ? " (failed)" : "")
                            << " after " << r.seconds << " s";
    EXPECT_LE(r.seconds, static_cast<float>(limit)) << which << " took longer than its time";
    EXPECT_LE(r.respawns, 1) << which << " needed " << r.respawns << " respawns";
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, LevelProof, ::testing::ValuesIn(Slices()),
                         [](const ::testing::TestParamInfo<Slice>& slice) {
                           return std::string(slice.param.set) + "_" +
                                  std::to_string(slice.param.first + 1);
                         });

}  // namespace
