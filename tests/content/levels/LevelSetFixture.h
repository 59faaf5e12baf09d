#pragma once

// What the rides over every shipped level share: the sets cut into slices of
// ten levels (one test case each, so CTest spreads the sets over the cores)
// and a fresh data folder and store in which no full-screen ad is filled, so
// a crash offers the free revive at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelRide.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

namespace spokes::test {

inline constexpr int kLevelsPerSlice = 10;

struct LevelSlice {
  const char* set;
  GameMode mode;
  int first;
};

inline std::vector<LevelSlice> LevelSlices() {
  std::vector<LevelSlice> out;
  for (const content::LevelGenerator::Plan& plan : content::LevelGenerator::Plans()) {
    GameMode mode = content::LevelRide::ModeOf(plan.set);
    for (int first = 0; first < plan.total; first += kLevelsPerSlice)
      out.push_back({plan.set, mode, first});
  }
  return out;
}

// "career_11": the set and the slice's first level.
inline std::string LevelSliceName(const ::testing::TestParamInfo<LevelSlice>& slice) {
  return std::string(slice.param.set) + "_" + std::to_string(slice.param.first + 1);
}

class LevelSetFixture : public EngineTest, public ::testing::WithParamInterface<LevelSlice> {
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
};

}  // namespace spokes::test
