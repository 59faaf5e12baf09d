#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "game/state/GameManager.h"
#include "game/state/Helper.h"
#include "game/state/SaveData.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

using engine::GameObject;
using json = nlohmann::ordered_json;

using HelperUnlocks = StateTest;

json Stored() {
  return json::parse(engine::KeyValueStore::GetString("Json"));
}

TEST_F(HelperUnlocks, AllLevelsQueryOnANewGameAndAsTracksAppear) {
  SaveData& s = SaveData::Instance();
  // The new game's racing list is present and empty: nothing in it is locked.
  EXPECT_TRUE(Helper::isRacingLevelsUnlocked());
  EXPECT_TRUE(Helper::IsAllLevelsUnlocked());

  s.RacingLevelsData = std::vector<RacingLevelProps>{{0, false, 0}, {1, true, 0}};
  EXPECT_FALSE(Helper::IsAllLevelsUnlocked());
  s.CareerLevelsUnlocked = 70;  // one finished mode is enough
  EXPECT_TRUE(Helper::IsAllLevelsUnlocked());

  s.CareerLevelsUnlocked = 1;
  s.RacingLevelsData.reset();
  EXPECT_FALSE(Helper::isRacingLevelsUnlocked());
  EXPECT_FALSE(Helper::IsAllLevelsUnlocked());
}

TEST_F(HelperUnlocks, UnlockEverythingOpensAndSavesEachPart) {
  SaveData& s = SaveData::Instance();
  s.Players = {{"a", 1, 1, 1, true}, {"b", 2, 2, 2, true}};
  s.RacingLevelsData.reset();
  EXPECT_FALSE(Helper::IsAllPlayersUnlocked());
  EXPECT_FALSE(Helper::IsEverythingUnlocked());

  Helper::UnlockEverything();
  json doc = Stored();
  EXPECT_EQ(doc["RemoveAds"], true);
  EXPECT_EQ(doc["Players"][0]["isLocked"], false);
  EXPECT_EQ(doc["Players"][1]["isLocked"], false);
  EXPECT_EQ(doc["CareerLevelsUnlocked"], 70);
  EXPECT_EQ(doc["TimeLevelsUnlocked"], 70);
  EXPECT_EQ(doc["GTLevelsUnlocked"], 30);
  EXPECT_EQ(doc["OffroadLevelsUnlocked"], 30);
  EXPECT_EQ(doc["extremeUnlocked"], 20);
  EXPECT_FALSE(s.RacingLevelsData.has_value()) << "tracks are made later, locked";
  EXPECT_TRUE(Helper::IsEverythingUnlocked());

  s.RacingLevelsData = std::vector<RacingLevelProps>{{0, true, 0}, {1, true, 0}};
  Helper::UnlockAllLevels();
  EXPECT_EQ(Stored()["RacingLevelsData"][1]["islooked"], false);
}

using HelperLookup = spokes::test::EngineTest;

TEST_F(HelperLookup, FindsSelfThenDescendantsDepthFirstIncludingInactive) {
  GameObject* card = GameObject::Create("Lock");
  EXPECT_EQ(Helper::FindChildByName(card, "Lock"), card);

  GameObject* root = GameObject::Create("Card");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* deepLock = GameObject::Create("Lock", panel->transform());
  GameObject* shallowLock = GameObject::Create("Lock", root->transform());
  GameObject* price = GameObject::Create("Price", panel->transform());
  panel->SetActive(false);

  EXPECT_EQ(Helper::FindChildByName(root, "Lock"), deepLock);
  EXPECT_EQ(Helper::FindChild(root, "Price"), price);
  EXPECT_NE(shallowLock, nullptr);
  EXPECT_EQ(Helper::FindChild(root, "lock"), nullptr);
  EXPECT_EQ(Helper::FindChildByName(nullptr, "Lock"), nullptr);
}

}  // namespace
}  // namespace state_test
