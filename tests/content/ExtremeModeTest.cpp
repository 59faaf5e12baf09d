/*
 * Drives the extreme mode from the control choice to the results, with scripted keys, button
 * presses and direct calls on the controller and collision handlers. A test first calls Load,
 * after which gc and rider stand for the loaded level, and the rides begin only once ArrowsBtn or
 * KeyboardBtn has been pressed. A ride ends by reaching the finish, by a crash, or by a call to
 * endLevel, and the results are read after a short stretch of game time. Progress is checked in
 * the SaveData and GameManager singletons, which the scene and the tests share.
 */
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/FindElement.h"
#include "engine/ui/Text.h"
#include "game/extreme/CycleHandler.h"
#include "game/extreme/EnemyHanlder.h"
#include "game/extreme/GameController.h"
#include "game/extreme/PathFollower.h"
#include "game/extreme/Player_mine.h"
#include "game/extreme/RacersSpawner.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/content/ExtremeRideFixture.h"

using namespace engine;

namespace {

// An element that can't be found reads as an empty text, so the comparison fails with a message
// instead of a null dereference. An element that is found must carry a Text component.
std::string TextOf(const std::string& name) {
  GameObject* g = ui::FindElement(name);
  return g ? g->GetComponent<Text>()->text : "";
}

// The current player's number picks the cycle, so it must be a valid, non-negative index into
// playersCycles.
CycleHandler* PlayerCycle(GameController* gc) {
  return gc->playersCycles[static_cast<size_t>(gc->currentPlayer)]->GetComponent<CycleHandler>();
}

TEST_F(ExtremeRide, KeyboardFinishPaysRewardAndKillsAndOpensTheNextLevel) {
  Load(0);
  Press("KeyboardBtn");
  EXPECT_EQ(rider->Controls, controllerType::KeyBoard);
  EXPECT_FALSE(Visible("controlsPanel"));
  // The wait also ends on a failed ride, so a crash shows at once in the next assertion instead of
  // running out the 90 seconds.
  ASSERT_TRUE(RunUntil(
      [this] {
        // RunUntil calls the condition before each frame, which renews the steering for the frame
        // that follows.
        SteerWithKeys();
        return gc->finished() || gc->failed();
      },
      90));
  ASSERT_TRUE(gc->finished());
  // The reward is not yet counted at the moment of finishing, so the total is polled for up to
  // three seconds of game time.
  ASSERT_TRUE(RunUntil([this] { return gc->totalReward > 0; }, 3));

  int kills = gc->killedEnemies;
  // Each kill adds 10 coins to the level's own reward: 200 for the level and 3 kills make 230.
  int pay = gc->levels[0].levelReward + 10 * kills;
  EXPECT_EQ(gc->totalReward, pay);
  EXPECT_EQ(SaveData::Instance().Coins, pay);
  EXPECT_EQ(SaveData::Instance().extremeUnlocked, 2);
  EXPECT_TRUE(Visible("LevelComplete"));
  EXPECT_EQ(TextOf("totalRewardtext"), std::to_string(pay));
  EXPECT_EQ(TextOf("killCountText"), std::to_string(10 * kills));
  // Paid into the stored record, not only the one in memory.
  EXPECT_NE(Tovra_SaveLoad::StoredText().find("\"Coins\": " + std::to_string(pay)),
            std::string::npos);
  EXPECT_FALSE(Visible("Hud"));
  for (const char* event : {"extreme_gameplay_strted_lvl1", "extreme_gameplay_compltd_lvl1"})
    EXPECT_TRUE(LogContains(std::string(event) + "=====" + event + "======completed")) << event;
}

// The kills are written into the controller and endLevel is called directly, so each row tests the
// payout and the unlock counter without a ride.
TEST_F(ExtremeRide, RewardKillLineUnlockCounterAndModeMessage) {
  struct Case {
    int unlockedBefore, kills, level;
    int unlockedAfter;
    bool message;
  } cases[] = {
      {1, 3, 0, 2, false},     // 3 knock-offs on a 200-coin level
      {3, 0, 0, 4, true},      // the fourth level opens: the next mode is told
      {5, 1, 0, 6, false},     // a replayed early level still raises the counter
      {20, 0, 19, 20, false},  // never past the number of levels
  };
  for (const Case& c : cases) {
    // The counter's starting value differs in every row, so it is enough to name the failing case.
    SCOPED_TRACE(c.unlockedBefore);
    // A fresh record for each row keeps the coins of the row before out of the sum, because the
    // check below compares the whole balance and not the gain.
    SaveData::Instance() = SaveData();
    SaveData::Instance().extremeUnlocked = c.unlockedBefore;
    Load(c.level);
    gc->killedEnemies = c.kills;
    Press("ArrowsBtn");
    gc->endLevel();
    Advance(1.5f);
    int reward = gc->levels[static_cast<size_t>(c.level)].levelReward;
    EXPECT_EQ(TextOf("killCountText"), std::to_string(10 * c.kills));
    EXPECT_EQ(TextOf("levelRewardText"), std::to_string(reward));
    EXPECT_EQ(SaveData::Instance().Coins, reward + 10 * c.kills);
    EXPECT_EQ(SaveData::Instance().extremeUnlocked, c.unlockedAfter);
    // Only the step from 3 to 4 announces the mode. The steps from 1 to 2 and from 5 to 6 raise
    // the counter without a message.
    EXPECT_EQ(Visible("NewModeUnlockPanel"), c.message);
    if (c.message) {
      EXPECT_EQ(TextOf("NewModeUnlockPanelText"), "congratulations! time trial mode is unlocked.");
    }
    // The first row earns 200 + 3 * 10 = 230, and doubling makes 460. The balance must also be
    // 460, so doubling adds one more 230 to the coins already paid.
    if (c.kills == 3) {
      EXPECT_EQ(reward, 200);
      gc->doubleReward();
      EXPECT_EQ(TextOf("totalRewardtext"), "460");
      EXPECT_EQ(SaveData::Instance().Coins, 460);
    }
  }
}

TEST_F(ExtremeRide, RidingIntoAnEnemyCountsOneKill) {
  Load(2);
  Press("ArrowsBtn");
  Advance(1);  // the enemies set off half a second after the choice
  const auto& enemies = gc->SpwaningRef->activeEnemies();
  // Two enemies are needed: one to be knocked off and one to be sent over the finish first.
  ASSERT_GE(enemies.size(), 2u);
  // One enemy right ahead of the player, standing still.
  GameObject* victim = enemies[0].get();
  victim->GetComponent<PathFollower>()->Stop();
  Vector3 at = rider->transform()->position();
  // Six units further along z lies in the rider's path, so the hit comes from the ride itself
  // within the two seconds allowed below.
  victim->transform()->SetPosition(at + Vector3(0, 0, 6));
  auto* handler = victim->GetComponent<EnemyHanlder>();
  ASSERT_TRUE(RunUntil([&] { return handler->knockedOut(); }, 2));
  EXPECT_EQ(gc->killedEnemies, 1);
  // The thrown cycle and its rider tumble on; nothing counts twice.
  Advance(1);
  EXPECT_EQ(gc->killedEnemies, 1);
  EXPECT_TRUE(gc->isStartgame);

  // An enemy already at the finish is not knocked off.
  GameObject* other = enemies[1].get();
  auto* finisher = other->GetComponent<EnemyHanlder>();
  auto* finish = GameObject::Find("FinishLine")->GetComponent<BoxCollider>();
  // Calling the handler with the finish line's collider finishes this enemy on the spot. It must
  // come before the contact with the rider, since the order of the two is what is tested.
  finisher->OnTriggerEnter(finish);
  ASSERT_TRUE(finisher->finished());
  finisher->OnTriggerEnter(rider->GetComponent<CharacterController>());
  EXPECT_FALSE(finisher->knockedOut());
  EXPECT_EQ(gc->killedEnemies, 1);
}

TEST_F(ExtremeRide, HurdleFailsTheRideOnlyWhileItRuns) {
  Load(0);
  CycleHandler* cycle = PlayerCycle(gc);
  // Before the choice a hurdle changes nothing.
  GameObject* hurdle = nullptr;
  // The smallest z is the hurdle nearest the start; the order in which the tag search returns them
  // does not matter.
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Hurdle"))
    if (!hurdle || g->transform()->position().z < hurdle->transform()->position().z) hurdle = g;
  ASSERT_NE(hurdle, nullptr);
  cycle->OnTriggerEnter(hurdle->GetComponent<BoxCollider>());
  EXPECT_FALSE(cycle->crashed());

  // Straight on with the keyboard: the first hurdle blocks the middle.
  Press("KeyboardBtn");
  ASSERT_TRUE(RunUntil([&] { return cycle->crashed(); }, 20));
  // The cycle's up direction is kept at the moment of the crash, before it topples. The later dot
  // product below 0.3 means it has tilted by more than about 72 degrees from here.
  Vector3 upright = cycle->transform()->up();
  EXPECT_FALSE(gc->isStartgame);
  EXPECT_FALSE(rider->isStartRuning);
  ASSERT_NE(cycle->ragdoll(), nullptr);
  EXPECT_FALSE(cycle->characterPlayerHands->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Visible("levelFailed"); }, 3));
  // Its rider gone, the cycle has toppled onto its side.
  EXPECT_LT(Vector3::Dot(cycle->transform()->up(), upright), 0.3f);
  EXPECT_TRUE(gc->failed());
  EXPECT_FALSE(gc->finished());
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_EQ(SaveData::Instance().extremeUnlocked, 1);
  EXPECT_TRUE(
      LogContains("extreme_gameplay_failed_lvl1=====extreme_gameplay_failed_lvl1======completed"));
  // The finish after a fall wins nothing.
  gc->endLevel();
  // This is the same wait after which a won level shows its results elsewhere in these tests, so a
  // missing panel is not just a check made too early.
  Advance(1.5f);
  EXPECT_FALSE(Visible("LevelComplete"));
}

TEST_F(ExtremeRide, NextLevelMovesOnAndTheLastGoesHome) {
  Load(0);
  Press("ArrowsBtn");
  gc->endLevel();
  Advance(1.5f);
  Press("NextBtn");
  // The next level has its own controller, so the condition goes through GameController::Instance
  // and not through gc. The null check covers frames in which no controller exists.
  ASSERT_TRUE(RunUntil(
      [] {
        return GameController::Instance && GameController::Instance->currentLevel == 1 &&
               GameController::Instance->readyForControls();
      },
      8));
  EXPECT_EQ(GameManager::Instance().selectedLevel, 1);

  // Levels count from zero, so 19 is the twentieth and last. The manager's selection is set along
  // with the loaded level so that both agree when NextBtn is pressed.
  GameManager::Instance().selectedLevel = 19;
  Load(19);
  Press("ArrowsBtn");
  gc->endLevel();
  Advance(1.5f);
  Press("NextBtn");
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == "MyMainMenu"; }, 5));
}

// An index past the end of the level list falls back to level 0 and leaves a line in the log, so
// the scene still loads.
TEST_F(ExtremeRide, OutOfRangeLevelRidesTheFirst) {
  Load(57);
  EXPECT_EQ(gc->currentLevel, 0);
  EXPECT_TRUE(LogContains("Either level array is empty or level index out of bound"));
}

TEST_F(ExtremeRide, SpawnsOneFewerEnemiesAwayFromTheFinish) {
  for (int count : {1, 2, 5}) {
    SCOPED_TRACE(count);
    Load(10);
    RacersSpawner* spawner = gc->SpwaningRef.get();
    // The count includes one place that gets no enemy: 5 gives 4, 2 gives 1, and 1 gives none.
    int expected = count < 2 ? 0 : count - 1;
    // Placed again on a fresh spawner list, as the controller does it.
    RacersSpawner* fresh = GameObject::Create("FreshSpawner")->AddComponent<RacersSpawner>();
    // The cycles, the path and the count have to be in place before spawnracers is called.
    fresh->EnemyCycles = spawner->EnemyCycles;
    fresh->currentPathManager = spawner->currentPathManager;
    fresh->EnemyCount = count;
    fresh->spawnracers(0);
    ASSERT_EQ(static_cast<int>(fresh->activeEnemies().size()), expected);
    WaypointPath* path = spawner->currentPathManager.get();
    // This is the z of the last waypoint but one, so the path needs at least two. Enemies must
    // start more than one unit short of it.
    float lastTwo = path->Waypoint(path->count() - 2).z;
    for (const auto& e : fresh->activeEnemies())
      EXPECT_LT(e->transform()->position().z, lastTwo - 1);
  }
}

}  // namespace
