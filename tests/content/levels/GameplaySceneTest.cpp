/*
 * Plays whole gameplay scenes headlessly and checks crashes and revives, level choice, hazard
 * volumes, on-screen controls and pausing. A test first sets up the saved state or ads it needs,
 * then loads a scene through the fixture, which writes the mode and level into GameManager
 * beforehand. From there it moves time on in frames or seconds, acts through buttons, scripted
 * input or the bicycle's components, and reads the result from the interface, the controller and
 * the time scale. GameManager, the save data and the ads are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include <string>

#include "content/levels/LevelLoader.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/CrashDetector.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/TriggerWork.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class GameplaySceneTest : public spokes::test::EngineTest {
 protected:
  // The base set-up comes first because data_ is used right after it. The game's singletons are
  // then put back to a fresh state, or a mode, save record or loaded ad from an earlier test would
  // carry over.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    Tovra_AdsManager::ResetForTests();
  }
  // The engine goes down before GameManager is reset. Clearing the ad settings keeps one test's
  // fill rate from reaching the next.
  void TearDown() override {
    EngineTest::TearDown();
    GameManager::ResetForTests();
    sdk::AdSimSettings::SetForTests(nullptr);
  }

  // Mode and level are set before the load so that the scene finds them when it starts. The level
  // counts from zero and matches the index in gameplay_Level_Props. Two frames pass before the
  // controller is fetched; the result can be null, so callers assert on it first.
  Tovra_GameController* Ride(GameMode mode, int level) {
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = mode;
    gm.selectedLevel = level;
    SceneManager::LoadScene(mode == GameMode::Offroad ? "OffRoadLevels" : "MyGamePlay");
    Frames(2);
    return Tovra_GameController::instance.get();
  }
  static Bicycle_code* Bike() { return engine::FindObjectOfType<Bicycle_code>(); }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
  // checks still run and may fail as well.
  static void Press(const char* element) {
    GameObject* g = engine::ui::FindElement(element);
    ASSERT_NE(g, nullptr) << element;
    g->GetComponent<engine::Button>()->Press();
  }
};

TEST_F(GameplaySceneTest, ACrashOffersTheFreeReviveWhichReturnsToTheLastRespawnPoint) {
  // A fill rate of 0 keeps rewarded videos from turning up, which is what leads the crash to the
  // free revive instead of the offer wall.
  sdk::AdSimSettings::SetForTests({{"rewarded", {{"fillRate", 0}}}});
  Tovra_GameController* c = Ride(GameMode::CAREER, 0);
  ASSERT_NE(c, nullptr);
  Bicycle_code* bike = Bike();
  bike->GetComponent<RideAutopilot>()->SetEnabled(true);
  // Past the second reset point.
  for (float t = 0; t < 60 && bike->resetPos.x < 1; t += 0.25f)
    Advance(0.25f);
  engine::Vector3 respawn = bike->resetPos;
  ASSERT_GT(respawn.x, 1);
  // With the autopilot left on, the bicycle could ride away from the respawn point before its
  // position is compared below.
  bike->GetComponent<RideAutopilot>()->SetEnabled(false);
  bike->GetComponent<CrashDetector>()->Report("test");
  // Brackets the delay before the panel: it must be absent 1.5 seconds after the crash and present
  // at 2.5.
  Advance(1.5f);
  EXPECT_FALSE(engine::ui::FindElement("RevivePanel"));
  Advance(1);
  // No rewarded video to offer: the free revive, with the game frozen.
  ASSERT_TRUE(engine::ui::FindElement("RevivePanel"));
  EXPECT_EQ(engine::Time::timeScale, 0);
  Press("ReviveBtn");
  Advance(1);
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT((bike->transform()->position() - respawn).magnitude(), 0.5f);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(c->isfailedCalled);
}

TEST_F(GameplaySceneTest, WithAVideoAtHandACrashOffersThePaidRevive) {
  Tovra_GameController* c = Ride(GameMode::CAREER, 0);
  ASSERT_NE(c, nullptr);
  // A video takes a while to load, so this polls for up to 15 seconds and stops as soon as one is
  // ready.
  for (float t = 0; t < 15 && !Tovra_AdsManager::IsVideoAvailable(); t += 0.5f)
    Advance(0.5f);
  ASSERT_TRUE(Tovra_AdsManager::IsVideoAvailable());
  // Whatever the start showed over the ride is closed first.
  if (GameObject* close = engine::ui::FindElement("MaxAppOpenAdClose"))
    close->GetComponent<engine::Button>()->Press();
  Bicycle_code* bike = Bike();
  // Nothing has been ridden yet, so this is the respawn pose the level started with.
  engine::Vector3 respawn = bike->resetPos;
  bike->GetComponent<CrashDetector>()->Report("test");
  // The same 2.5 seconds that bring up the free revive panel in the test above; here the offer
  // wall must take its place.
  Advance(2.5f);
  ASSERT_TRUE(engine::ui::FindElement("OfferWall"));
  EXPECT_FALSE(engine::ui::FindElement("RevivePanel"));
  EXPECT_EQ(engine::Time::timeScale, 0);
  Press("WatchVideoBtn");
  // The close button appears only some time after the video starts, so wait for it for up to 10
  // seconds. Closing the ad is what leads to the revive.
  for (float t = 0; t < 10 && !engine::ui::FindElement("MaxRewardedAdClose"); t += 0.25f)
    Advance(0.25f);
  Press("MaxRewardedAdClose");
  Advance(1.5f);
  EXPECT_FALSE(engine::ui::FindElement("OfferWall"));
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT((bike->transform()->position() - respawn).magnitude(), 0.5f);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(c->isfailedCalled);
}

TEST_F(GameplaySceneTest, TheControlsSitUnderTheHandsTheRecordAsksFor) {
  // Both values are set before Ride, so they are in place when the scene builds its controls.
  GameManager::Instance().Initialized = true;
  SaveData::Instance().isRightControls = false;
  ASSERT_NE(Ride(GameMode::CAREER, 0), nullptr);
  EXPECT_TRUE(engine::ui::FindElement("LeftControlsPedalBtn"));
  EXPECT_FALSE(engine::ui::FindElement("RightControlsPedalBtn"));
  // One invoke with no release after it must be enough to bring bikeSpeed above 5 within two
  // seconds.
  engine::ui::FindElement("LeftControlsPedalBtn")->GetComponent<engine::Button>()->onPress.Invoke();
  Advance(2);
  EXPECT_GT(Bike()->bikeSpeed, 5);
}

TEST_F(GameplaySceneTest, OnlyTheChosenLevelIsBuilt) {
  Tovra_GameController* c = Ride(GameMode::CAREER, 1);
  ASSERT_NE(c, nullptr);
  // Unchosen levels lose their objects but keep their records, so the list stays at 70 and the
  // selected level still works as an index into it.
  ASSERT_EQ(c->gameplay_Level_Props.size(), 70u);
  EXPECT_FALSE(c->gameplay_Level_Props[0].gameLevel);  // destroyed
  EXPECT_TRUE(c->gameplay_Level_Props[1].gameLevel->activeInHierarchy());
  EXPECT_FALSE(c->gt_StuntLevelsParent->activeSelf());
  for (const auto& gt : c->gt_StuntLevel_Props)
    EXPECT_EQ(gt.gameLevel->transform()->childCount(), 1);
  EXPECT_LT((Bike()->transform()->position() - c->gameplay_Level_Props[1].spawnPoint->position())
                .magnitude(),
            1.0f);
}

TEST_F(GameplaySceneTest, DeadZoneAndDeepWaterReviveAtTheLastCheckpointWithoutFailing) {
  Tovra_GameController* c = Ride(GameMode::Offroad, 0);
  ASSERT_NE(c, nullptr);
  Bicycle_code* bike = Bike();
  // Before the first checkpoint the respawn pose is the spawn point.
  const engine::Vector3 spawn = c->gameplay_Level_Props[0].spawnPoint->position();
  EXPECT_LT((bike->resetPos - spawn).magnitude(), 1e-3f);
  bike->GetComponent<RideAutopilot>()->SetEnabled(true);
  // Rides until the respawn pose has moved to z 50 or beyond, which shows that a checkpoint was
  // taken, and gives up after 60 seconds.
  for (float t = 0; t < 60 && bike->resetPos.z < 50; t += 0.25f)
    Advance(0.25f);
  const engine::Vector3 checkpoint = bike->resetPos;
  ASSERT_GT(checkpoint.z, 50);
  bike->GetComponent<RideAutopilot>()->SetEnabled(false);

  GameObject* dead = GameObject::FindWithTag("DeadZone");
  GameObject* water = nullptr;
  for (TriggerWork* w : engine::FindObjectsOfType<TriggerWork>())
    if (w->triggerType == TriggerType::Water) water = w->gameObject();
  ASSERT_TRUE(dead && water);
  const float clock = c->LevelTime;
  // Both volumes must return the bicycle to the same checkpoint, so the second pass also shows
  // that the first didn't move it.
  for (GameObject* volume : {dead, water}) {
    auto* body = bike->GetComponent<engine::Rigidbody>();
    // Stops the bicycle first, so that speed left from the ride doesn't carry it out of the volume
    // after the jump.
    body->SetVelocity(engine::Vector3::zero());
    bike->transform()->SetPosition(volume->transform()->position() + engine::Vector3(0, 1, 0));
    Advance(1);
    EXPECT_LT((bike->transform()->position() - checkpoint).magnitude(), 1.0f) << volume->name;
    EXPECT_FALSE(c->isfailedCalled) << volume->name;
    EXPECT_FALSE(GameManager::Instance().showStats) << volume->name;
  }
  // LevelTime counts down, and the loop spent two seconds, one for each volume. From 100, anything
  // from 96.99 to 99.01 passes; a clock that had stopped or been refilled would fall outside.
  EXPECT_NEAR(c->LevelTime, clock - 2, 1.01f);  // the clock ran on, untouched
}

}  // namespace

namespace {

// Runs the same scenes as a machine with keys, pad and pointer, with a scripted device in place of
// the real one.
class DesktopGameplayTest : public GameplaySceneTest {
 protected:
  void SetUp() override {
    GameplaySceneTest::SetUp();
    // Comes after the base set-up, so that the provider and the touch setting are applied to the
    // engine that the test will run.
    engine::Input::SetProvider(&input);
    engine::Input::SetTouchScreenOnly(false);
  }
  engine::ScriptedInput input;
};

// On a desktop the buttons wait for a finger, and keys or a pad send them
// away again; the keys ride the bicycle all the while.
TEST_F(DesktopGameplayTest, TouchButtonsShowAfterATouchAndHideAfterKeys) {
  GameManager::Instance().Initialized = true;
  ASSERT_NE(Ride(GameMode::CAREER, 0), nullptr);
  EXPECT_FALSE(engine::ui::FindElement("RightControlsPedalBtn"));
  // The pointer is held over two frames and released over two more, so that the game sees both the
  // touch and its end.
  input.PointerDown(1, {960, 900});
  Frames(2);
  input.PointerUp(1);
  Frames(2);
  EXPECT_TRUE(engine::ui::FindElement("RightControlsPedalBtn"));
  input.PressKey(engine::KeyCode::UpArrow);
  Advance(2);
  EXPECT_FALSE(engine::ui::FindElement("RightControlsPedalBtn"));
  EXPECT_GT(Bike()->bikeSpeed, 5);
  // The key is let go first, so that in the next step only the stick can be what keeps the buttons
  // hidden.
  input.ReleaseAll();
  input.SetAxis("Horizontal", 0.9f);  // a pad's stick
  // A touch made while the stick is still pushed over must not bring the buttons back. The same
  // touch does so below, once the axis is at 0.
  input.PointerDown(2, {960, 900});
  Frames(1);
  input.PointerUp(2);
  Frames(1);
  EXPECT_FALSE(engine::ui::FindElement("RightControlsPedalBtn"));
  input.SetAxis("Horizontal", 0);
  input.PointerDown(2, {960, 900});
  Frames(2);
  EXPECT_TRUE(engine::ui::FindElement("RightControlsPedalBtn"));
  // The player's setting outranks the touch just made: the buttons go on the next frame.
  engine::UserSettings::Current().SetTouchControls(engine::TouchControlsMode::Never);
  Frames(1);
  EXPECT_FALSE(engine::ui::FindElement("RightControlsPedalBtn"));
}

// A window left mid-ride pauses it: the player comes back to the pause
// panel, and Resume rides on.
TEST_F(DesktopGameplayTest, LosingTheFocusPausesTheRide) {
  GameManager::Instance().Initialized = true;
  Tovra_GameController* c = Ride(GameMode::CAREER, 0);
  ASSERT_NE(c, nullptr);
  Advance(1);
  // Away and back before a frame (a phone's trip to the background): no pause.
  engine_->SendApplicationFocus(false);
  engine_->SendApplicationFocus(true);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale, 1);
  // This time a frame runs while the focus is away, and that is what turns the loss into a pause.
  engine_->SendApplicationFocus(false);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(engine::ui::FindElement("PausePanel"));
  engine_->SendApplicationFocus(true);
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale, 0) << "back to the pause panel, not straight into the ride";
  Press("ResumeBtn");
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale, 1);
  // A ride already paused by the player stays as it is.
  input.PressKey(engine::KeyCode::Escape);
  Frames(1);
  input.ReleaseAll();
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  // Losing the focus must not act as a second press of pause: if it toggled, the time scale would
  // be back at 1 here.
  engine_->SendApplicationFocus(false);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(c->isClicked);
}

}  // namespace
