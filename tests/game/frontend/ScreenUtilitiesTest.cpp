/*
 * Exercises small screen helpers: staged activation, show and hide events, scroll position, a
 * step-by-step tutorial, low-memory warnings and looping animations. Most tests attach one
 * component to a bare element, switch the object off and on, and look at what it did to the scene.
 * Timed behaviour is driven by stepping frames or advancing the clock. Time scale and the
 * low-memory flags are global, so tests that change them depend on their being put back.
 */
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/EnableComponentsInOrder.h"
#include "game/frontend/EnableDisableEventHandler.h"
#include "game/frontend/GameTutorial.h"
#include "game/frontend/LowMemoryCheck.h"
#include "game/frontend/LowMemoryTrigger.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/ScrollerManager.h"
#include "game/frontend/UIAnimationsManager.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::GameObject;

class ScreenUtilitiesTest : public frontend_test::FrontendTest {
 protected:
  void TearDown() override {
    // Static flags outlive the objects of a test, so a warning raised in one would still be in
    // force in the next.
    LowMemoryTrigger::isLowMemory = false;
    LowMemoryCheck::isMemoryLow = false;
    FrontendTest::TearDown();
  }
};

TEST_F(ScreenUtilitiesTest, ObjectsComeOnInOrderAndTheStagerRemovesItself) {
  std::vector<GameObject*> items;
  EnableComponentsInOrder* stager = nullptr;
  {
    engine::BuildScope scope;
    for (int i = 0; i < 3; ++i) {
      items.push_back(Element("Item"));
      items.back()->SetActive(false);
    }
    stager = GameObject::Create("Stager")->AddComponent<EnableComponentsInOrder>();
    for (GameObject* g : items)
      stager->componentsToEnableWithDelay.push_back(g);
  }
  // Taken while the stager exists. The reference turns false once the object is destroyed, where a
  // plain pointer could not tell.
  engine::Ref<GameObject> self = stager->gameObject();
  auto activeCount = [&] {
    int n = 0;
    for (GameObject* g : items)
      n += g->activeSelf() ? 1 : 0;
    return n;
  };
  // Frames of 5 ms: the waits are 0.02 s each, in real time even when frozen.
  engine::Time::timeScale = 0;
  // Lets the stager start, so that the frames counted below line up with its waits.
  Frames(1, 0.005f);
  std::vector<int> countAt;
  for (int frame = 1; frame <= 24; ++frame) {
    Frames(1, 0.005f);
    // Four frames of 5 ms make one wait of 0.02 s. Sampling at each wait gives 1, 2 and 3 active
    // items, then three more samples at 3 while the stager removes itself.
    if (frame % 4 == 0) countAt.push_back(activeCount());
  }
  EXPECT_EQ(countAt, (std::vector<int>{1, 2, 3, 3, 3, 3}));
  EXPECT_FALSE(self) << "two waits after the last one it is gone";
  engine::Time::timeScale = 1;
}

TEST_F(ScreenUtilitiesTest, EventsFollowTheObjectBeingShownAndHidden) {
  GameObject* panel = Element("Panel");
  auto* events = panel->AddComponent<EnableDisableEventHandler>();
  int shown = 0, hidden = 0;
  events->onEnableEvent.AddListener([&] { ++shown; });
  events->onDisableEvent.AddListener([&] { ++hidden; });
  // The panel was already showing when the listeners were added, so that first enabling goes
  // uncounted. Off, on, off then gives one shown and two hidden.
  panel->SetActive(false);
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 2);
}

TEST_F(ScreenUtilitiesTest, AScrollListOpensAtItsStart) {
  GameObject* view = Element("View");
  GameObject* content = Element("Content", view);
  auto* rect = static_cast<engine::RectTransform*>(content->transform());
  // The position held when the component is added is the start it must return to.
  rect->anchoredPosition = {0, -200};
  content->AddComponent<ScrollerManager>();
  rect->anchoredPosition = {0, 650};  // scrolled down
  // The parent is switched, not the content itself, as when a whole screen is closed and reopened.
  view->SetActive(false);
  view->SetActive(true);
  EXPECT_EQ(rect->anchoredPosition.y, -200);
}

TEST_F(ScreenUtilitiesTest, TheTutorialWaitsForEachStepInTurn) {
  GameTutorial* tutorial = nullptr;
  std::vector<GameObject*> messages;
  {
    engine::BuildScope scope;
    tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
    tutorial->MsgPanel = Element("MsgPanel");
    tutorial->MsgPanel->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      messages.push_back(Element("Message"));
      messages.back()->SetActive(false);
      tutorial->Instruction.push_back(messages.back());
    }
  }
  Frames(1);
  EXPECT_TRUE(tutorial->MsgPanel->activeSelf() && messages[0]->activeSelf());
  EXPECT_EQ(tutorial->x, 1);
  // Only the step whose message is up may be completed; a later number changes nothing.
  tutorial->ShowInstruction(2);  // not yet
  EXPECT_TRUE(messages[0]->activeSelf());
  EXPECT_EQ(tutorial->x, 1);

  engine::Time::timeScale = 0.4f;  // a stunt slowed the game
  tutorial->ShowInstruction(1);
  // Completing a step also brings the game back to normal speed.
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(tutorial->MsgPanel->activeSelf() || messages[0]->activeSelf());
  tutorial->ShowInstruction(2);  // the next message is not up yet
  // The step number has already moved on while its message is still about three seconds away, so a
  // matching number alone is not enough to complete it.
  EXPECT_EQ(tutorial->x, 2);
  Advance(3.1f);
  EXPECT_TRUE(tutorial->MsgPanel->activeSelf() && messages[1]->activeSelf());
  tutorial->ShowInstruction(2);
  Advance(3.1f);
  tutorial->ShowInstruction(3);
  Advance(3.1f);
  EXPECT_FALSE(tutorial->MsgPanel->activeSelf()) << "the last lesson ends the tutorial";
  EXPECT_FALSE(tutorial->nextMsg);
}

TEST_F(ScreenUtilitiesTest, TheLowMemoryWarningReachesEveryListener) {
  GameObject* holder = Element("Memory");
  holder->AddComponent<LowMemoryTrigger>();
  GameObject* check = GameObject::Create("MemoryCheck");
  auto* survivor = check->AddComponent<LowMemoryCheck>();
  Frames(1);
  // The first check has had a frame to establish itself, so the newcomer is the one that has to
  // go.
  engine::Ref<GameObject> copy = GameObject::Create("MemoryCheckAgain");
  copy->AddComponent<LowMemoryCheck>();
  Frames(1);
  EXPECT_FALSE(copy) << "a second check removes itself";
  survivor->Test();
  // Gives the warning something to release: the list must be empty after it.
  EXPECT_EQ(survivor->_textures.size(), 1u);
  EXPECT_EQ(LowMemoryTrigger::listenerCount(), 2);
  LowMemoryTrigger::NotifyLowMemory();
  EXPECT_TRUE(LowMemoryTrigger::isLowMemory);
  EXPECT_TRUE(LowMemoryCheck::isMemoryLow);
  EXPECT_TRUE(FirebaseAnalytics::isMemoryLow) << "analytics must stop sending";
  EXPECT_TRUE(survivor->_textures.empty());
  EXPECT_TRUE(LogContains("Memory Critically Low"));
  engine::Destroy(holder);
  engine::Destroy(check);
  // Listeners have to leave with their objects, so the count is read once the destruction has had
  // a frame to finish.
  Frames(1);
  EXPECT_EQ(LowMemoryTrigger::listenerCount(), 0);
}

TEST_F(ScreenUtilitiesTest, AnimatorsPlayOnOpeningAndSettleOnClosing) {
  GameObject* panel = Element("Panel");
  GameObject* item = Element("Item", panel);
  panel->SetActive(false);
  auto* pop = panel->AddComponent<UIAnimationsManager>();
  pop->scaleAbleItems.push_back(item);
  pop->nextScaleDelay = 0.1f;
  panel->SetActive(true);
  // Opening shrinks the item to nothing before any frame runs, so it is not seen at full size
  // first.
  EXPECT_EQ(item->transform()->localScale().x, 0);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
  panel->SetActive(false);
  panel->SetActive(true);
  // No frame passes between opening and closing, so the scale was still at its starting 0; closing
  // itself must restore it to 1.
  panel->SetActive(false);  // closed midway: the item is left whole
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);

  GameObject* logo = Element("Logo");
  auto* bob = logo->AddComponent<MRS_Manager>();
  bob->canMove = true;
  bob->movement.value = {0, 10, 0};
  bob->movement.duration = 0.5f;
  // The component was added to an active object before its movement was set, so reopening starts
  // it with these values.
  logo->SetActive(false);
  logo->SetActive(true);
  Advance(0.5f);
  auto* rt = static_cast<engine::RectTransform*>(logo->transform());
  // One full duration brings it to the top of the 10-unit move, with some tolerance for frame
  // steps. It is still playing, so the move does not end there.
  EXPECT_NEAR(rt->anchoredPosition.y, 10, 0.5f);
  EXPECT_TRUE(bob->playing());
  logo->SetActive(false);
  EXPECT_EQ(rt->anchoredPosition.y, 0) << "closing puts it back where it stood";
  EXPECT_FALSE(bob->playing());
}

}  // namespace
