/*
 * Drives Helper's unlock queries and actions, its search by name through an object tree, and its
 * timed on-screen message. The unlock tests set up the shared SaveData record, call Helper, then
 * parse the text under the store's "Json" key, so they prove that an unlock was saved and not only
 * made in memory. The message tests move time on with Advance and look at the text between steps,
 * so each check holds for the sum of the steps before it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/state/GameManager.h"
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

  // The second track is locked, so racing is not finished, and a new game's other modes are still
  // at level 1: nothing is left to make the query true.
  s.RacingLevelsData = std::vector<RacingLevelProps>{{0, false, 0}, {1, true, 0}};
  EXPECT_FALSE(Helper::IsAllLevelsUnlocked());
  s.CareerLevelsUnlocked = 70;  // one finished mode is enough
  EXPECT_TRUE(Helper::IsAllLevelsUnlocked());

  // With the career back at 1 only the racing list could answer. An absent list counts as locked,
  // unlike the empty one above.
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
  // True although the racing list is absent and, asked by itself, would count as locked: the
  // counters at their limits carry the level part.
  EXPECT_TRUE(Helper::IsEverythingUnlocked());

  s.RacingLevelsData = std::vector<RacingLevelProps>{{0, true, 0}, {1, true, 0}};
  // The grid's special events are levels too.
  s.specialLevelsData = {{0, false, true}, {1, true, false}, {2, true, false}};
  Helper::UnlockAllLevels();
  EXPECT_EQ(Stored()["RacingLevelsData"][1]["islooked"], false);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Stored()["specialLevelsData"][i]["isLocked"], false) << i;
  EXPECT_EQ(Stored()["specialLevelsData"][0]["isCompleted"], true) << "a win stays won";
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
  // Panel comes before the shallow Lock among Card's children, so going depth first reaches the
  // deep one; breadth first would return the other. Being inactive, Panel would also hide its
  // children from a search of active objects only.
  panel->SetActive(false);

  EXPECT_EQ(Helper::FindChildByName(root, "Lock"), deepLock);
  EXPECT_EQ(Helper::FindChild(root, "Price"), price);
  EXPECT_NE(shallowLock, nullptr);
  EXPECT_EQ(Helper::FindChild(root, "lock"), nullptr);
  EXPECT_EQ(Helper::FindChildByName(nullptr, "Lock"), nullptr);
}

using HelperMessage = spokes::test::EngineTest;

TEST_F(HelperMessage, FadesInStaysFadesOutThenHides) {
  GameObject* info = GameObject::Create<engine::RectTransform>("Info");
  auto* text = info->AddComponent<engine::Text>();
  info->SetActive(false);
  const engine::Color green(0, 1, 0, 1);

  // The 2 seconds are the hold, counted from the end of the fade-in: were they counted from the
  // call, the text would already be fading at the 2.25 s check.
  Helper::ShowMessage(text, "Congrats! You have got 1000 Coins.", green, 2.0f);
  EXPECT_TRUE(info->activeSelf());
  EXPECT_EQ(text->text, "Congrats! You have got 1000 Coins.");
  EXPECT_EQ(text->color, engine::Color(0, 1, 0, 0));

  Advance(0.15f);
  EXPECT_GT(text->color.a, 0.0f);
  EXPECT_LT(text->color.a, 1.0f);
  Advance(0.2f);  // 0.35 s
  EXPECT_EQ(text->color, green);
  Advance(1.9f);  // 2.25 s: still holding
  EXPECT_EQ(text->color.a, 1.0f);
  Advance(0.2f);  // 2.45 s: fading out
  EXPECT_GT(text->color.a, 0.0f);
  EXPECT_LT(text->color.a, 1.0f);
  EXPECT_TRUE(info->activeSelf());
  Advance(0.2f);  // 2.65 s
  EXPECT_EQ(text->color, engine::Color(0, 1, 0, 0));
  EXPECT_FALSE(info->activeSelf());
}

TEST_F(HelperMessage, WidgetDestroyedMidMessageEndsIt) {
  GameObject* info = GameObject::Create<engine::RectTransform>("Info");
  auto* text = info->AddComponent<engine::Text>();
  // The message is still up when its widget goes at 0.4 s, and the clock then runs on to 1.9 s,
  // past its end. Reaching the last line is the whole check: a step that still touched the
  // destroyed text could crash.
  Helper::ShowMessage(text, "bye", engine::Color(1, 0, 0, 1), 0.5f);
  Advance(0.4f);
  engine::Destroy(info);
  Advance(1.5f);
  SUCCEED();
}

}  // namespace
}  // namespace state_test
