/*
 * Puts the ride controller through finishes, failures, clocks, revives and the step to the next
 * level, on short level lists, and checks the record, the stored text and the panels. The first
 * two tests call its static sums and texts directly; the others build a controller with Make, then
 * call it or let time run with Advance. An ending has two stages: coins are paid and stored in the
 * call, and the panels are looked at after a delay. SaveData, GameManager and Time::timeScale are
 * shared state, so a test that needs several controllers destroys one before it makes the next.
 */
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/gameplay/ReviveManager.h"
#include "game/gameplay/ReviveOfferWall.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/gameplay/GameplayFixture.h"

using engine::Time;

namespace gameplay_test {

namespace {

// The clock's reading, the level's whole time, the reward for a full clock and the bonus expected
// from them.
struct BonusCase {
  int minutes, seconds, timeInSeconds, timeReward, bonus;
};

// The rows follow the floor of (minutes * 60 + seconds - 1) / timeInSeconds * timeReward. In the
// first, 60 + 60 - 1 is 119, and 119/120 of 200 is 198.33, paid as 198. For 9 seconds and 333 the
// exact result would be -37 and the row expects -38, so a change in the order or precision of the
// arithmetic shows up here. A level time of 0 must give 0 without dividing.
TEST(GameplayReward, TimeBonusIsTheShareOfTimeLeftInSinglePrecision) {
  const BonusCase cases[] = {
      {1, 60, 120, 200, 198},  // 119 s of 120 left
      {0, 4, 9, 150, 50},    // 49.99.. in double; single precision pays 50, as the game always has
      {0, 10, 9, 150, 150},  // more than the whole time left
      {0, 1, 120, 200, 0},   // the last second pays nothing
      {0, 0, 120, 200, -2},  // run out: the bonus turns negative
      {0, 0, 9, 333, -38},   // floor goes down, away from zero
      {2, 0, 120, 0, 0},     // no time reward
      {2, 0, 0, 200, 0},     // no time to share
  };
  for (const BonusCase& c : cases)
    EXPECT_EQ(Tovra_GameController::TimeBonus(c.minutes, c.seconds, c.timeInSeconds, c.timeReward),
              c.bonus)
        << c.minutes << ":" << c.seconds << " of " << c.timeInSeconds << " x" << c.timeReward;
}

TEST(GameplayClock, BestTimeKeepsItsLeadingZeroBelowTenMinutes) {
  EXPECT_EQ(Tovra_GameController::BestTimeText(125), "02 : 05");
  EXPECT_EQ(Tovra_GameController::BestTimeText(599), "09 : 59");
  EXPECT_EQ(Tovra_GameController::BestTimeText(600), "10 : 00");
  // A part of 60 wraps to 00, which the countdown text relies on for a full minute.
  EXPECT_EQ(Tovra_GameController::ClockPart(60), "00");
}

class GameControllerTest : public GameplayTest {};

TEST_F(GameControllerTest, CompletingTheHighestLevelPaysRaisesAndAnnouncesTheMode) {
  SaveData& save = SaveData::Instance();
  save.CareerLevelsUnlocked = 3;
  save.gameModes = std::vector<ModeSelectionSaveableAttributes>(7, {"", true, 0});
  // Place 2 is the third level, and a counter of 3 makes it the highest open one, so the finish
  // raises the counter to 4 and a mode still locked in the saved list is announced.
  auto* c = Make(GameMode::CAREER, 2, {Level(100), Level(200), Level(300), Level(400)});
  c->LevelComplete();
  c->LevelComplete();  // a second finish pays nothing more
  EXPECT_EQ(save.Coins, 300);
  EXPECT_EQ(StoredCoins(), 300);
  // The coins were checked before this second ran; the panels and the counter are checked after
  // it.
  Advance(1);
  EXPECT_EQ(save.CareerLevelsUnlocked, 4);
  EXPECT_TRUE(Shown(c->gameplay_UI.levelCompletePanel));
  EXPECT_TRUE(Shown(c->gameplay_UI.ModeUnlockPanel));
  EXPECT_EQ(c->gameplay_UI.ModeUnlockPanelText->text,
            "congratulations! gt stunt mode is unlocked.");
  EXPECT_EQ(c->gameplay_UI.levelCompleteCoins->text, "300");
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(LogContains("career_lvl_started3"));
  EXPECT_TRUE(LogContains("career_lvl_completed3"));
}

TEST_F(GameControllerTest, ReplayingAnEarlierLevelUnlocksNothing) {
  SaveData& save = SaveData::Instance();
  save.CareerLevelsUnlocked = 3;
  // Place 0 against a counter of 3: later levels are open already, so nothing is raised.
  auto* c = Make(GameMode::CAREER, 0, {Level(100), Level(200)});
  c->LevelComplete();
  Advance(1);
  EXPECT_EQ(save.CareerLevelsUnlocked, 3);
  EXPECT_TRUE(Shown(c->gameplay_UI.levelCompletePanel));
}

TEST_F(GameControllerTest, TheLastLevelOfAModeCompletesTheGame) {
  SaveData& save = SaveData::Instance();
  save.GTLevelsUnlocked = 2;
  auto* c = Make(GameMode::GT_Stunt, 1, {Level(10), Level(20)});
  // GT_Stunt reads its own list. It is filled after Make, so SetInitialProps is called to take up
  // the 250 in place of the normal list's 20. Place 1 is the last of its two levels.
  c->gt_StuntLevel_Props.resize(2);
  c->gt_StuntLevel_Props[1].winReward = 250;
  c->SetInitialProps();
  c->LevelComplete();
  Advance(1);
  EXPECT_EQ(save.Coins, 250);  // the GT list's reward
  EXPECT_EQ(save.GTLevelsUnlocked, 2);
  EXPECT_TRUE(Shown(c->gameplay_UI.gameCompletePanel));
  EXPECT_FALSE(Shown(c->gameplay_UI.levelCompletePanel));
}

TEST_F(GameControllerTest, AFailureSavesItsLoseRewardAndANegativeBonusStopsAtZero) {
  SaveData& save = SaveData::Instance();
  save.Coins = 1;
  auto* c = Make(GameMode::CAREER, 0, {Level(500, 70, true, 150, 300)});
  // The bonus comes first and stops at zero, then the lose reward is added: 1 less 2 gives 0, and
  // 70 makes 70. In the other order it would be 69.
  c->totalMinutes = 0;
  c->totalSeconds = 0;  // the countdown ran out: a bonus of -2
  c->LevelFailed();
  EXPECT_EQ(save.Coins, 70);
  EXPECT_EQ(StoredCoins(), 70);
  EXPECT_EQ(c->gameplay_UI.levelCompleteCoins->text, "498");  // what a finish would have shown
  c->LevelFailed();
  EXPECT_EQ(save.Coins, 70);
  Advance(1);
  EXPECT_TRUE(Shown(c->gameplay_UI.levelFailPanel));
  // After a revive a completion pays no bonus any more.
  EXPECT_EQ(c->gameplay_UI.levelCompleteCoins->text, "498");
  EXPECT_EQ(c->normalLevel()->timeReward, 0);
  EXPECT_TRUE(LogContains("career_lvl_failed1"));
  EXPECT_TRUE(LogContains("gameplay_1_failed"));
}

TEST_F(GameControllerTest, DoublingPaysTheRewardOnceMore) {
  auto* c = Make(GameMode::CAREER, 0, {Level(400), Level(1)});
  c->LevelComplete();
  c->DoubleYourCoins();
  EXPECT_EQ(SaveData::Instance().Coins, 800);
  EXPECT_EQ(StoredCoins(), 800);
  EXPECT_EQ(c->gameplay_UI.levelCompleteCoins->text, "800");
}

// GT_Stunt goes by its own list: its two entries make place 1 the last, although the normal list
// has three.
TEST_F(GameControllerTest, NextLevelWrapsToTheFirstOfItsList) {
  struct Case {
    GameMode mode;
    int from, to;
  } cases[] = {{GameMode::CAREER, 0, 1}, {GameMode::CAREER, 2, 0}, {GameMode::GT_Stunt, 1, 0}};
  for (const Case& k : cases) {
    auto* c = Make(k.mode, k.from, {Level(1), Level(2), Level(3)});
    c->gt_StuntLevel_Props.resize(2);
    c->NextLevel();
    EXPECT_EQ(GameManager::Instance().selectedLevel, k.to) << k.from;
    engine::DestroyImmediate(c->gameObject());
  }
}

// A level whose data was bad holds its place: Next passes it by, and a ride
// started on it goes back to the grid without placing the bicycle.
TEST_F(GameControllerTest, AnUnavailableLevelIsPassedByAndNeverRidden) {
  auto* c = Make(GameMode::CAREER, 0, {Level(1), Level(2), Level(3), Level(4)});
  c->unavailableLevels = {1, 3};
  // From 0 the next is 1, which is skipped, so 2 is chosen. In the second ride 3 is skipped from 2
  // and the count wraps to 0.
  c->NextLevel();
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2);
  engine::DestroyImmediate(c->gameObject());
  c = Make(GameMode::CAREER, 2, {Level(1), Level(2), Level(3), Level(4)});
  c->unavailableLevels = {1, 3};
  c->NextLevel();
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0) << "wrapped round past the last";
  engine::DestroyImmediate(c->gameObject());

  c = Make(GameMode::CAREER, 1, {Level(1), Level(2), Level(3)});
  c->unavailableLevels = {1};
  engine::SceneManager::Register("MyLevelSelection", [] {});
  Frames(2);
  EXPECT_TRUE(LogContains("Level 2 cannot be ridden"));
  // Gives the scene change up to 40 steps of a quarter second, ten seconds in all, so the test
  // ends even if it does not come.
  for (int i = 0; i < 40 && engine::SceneManager::GetActiveScene().name != "MyLevelSelection"; ++i)
    Advance(0.25f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MyLevelSelection");
}

// Finishing place 2 as an ordinary level would raise a counter of 3 to 4. As an event it pays the
// 300 and marks its own entry, whichever mode is current.
TEST_F(GameControllerTest, AWonEventPaysAndIsTickedButMovesNoCareerProgress) {
  for (GameMode mode : {GameMode::CAREER, GameMode::TIME_TRIAL}) {
    SaveData& save = SaveData::Instance();
    // Assigned in place, so the reference stays good while the results of the first round are
    // wiped.
    save = SaveData();
    save.CareerLevelsUnlocked = 3;
    save.TimeLevelsUnlocked = 3;
    save.playTime = {0, 0, 0, 0};
    save.specialLevelsData = {{0, false, false}};
    GameManager::Instance().isSpecialLevel = true;
    auto* c = Make(mode, 2, {Level(100), Level(200), Level(300), Level(400)});
    c->LevelComplete();
    Advance(1);
    const char* which = mode == GameMode::CAREER ? "career" : "time trial";
    EXPECT_EQ(save.Coins, 300) << which;
    EXPECT_EQ(StoredCoins(), 300) << which;
    EXPECT_EQ(save.CareerLevelsUnlocked, 3) << which;
    EXPECT_EQ(save.TimeLevelsUnlocked, 3) << which;
    EXPECT_EQ(save.playTime, std::vector<int>(4, 0)) << which;
    // The event's place is grown into the record and its win saved with it.
    ASSERT_EQ(save.specialLevelsData.size(), 3u) << which;
    EXPECT_TRUE(save.specialLevelsData[2].isCompleted) << which;
    EXPECT_FALSE(save.specialLevelsData[0].isCompleted) << which;
    EXPECT_NE(Tovra_SaveLoad::StoredText().find("\"isCompleted\": true"), std::string::npos);
    EXPECT_TRUE(Shown(c->gameplay_UI.levelCompletePanel)) << which;
    EXPECT_FALSE(Shown(c->gameplay_UI.gameCompletePanel)) << which;
    EXPECT_TRUE(LogContains("special_lvl_completed3")) << which;
    EXPECT_FALSE(LogContains("career_lvl_completed3")) << which;
    // Next goes back to the events, not on to the career's next level.
    c->NextLevel();
    EXPECT_EQ(GameManager::Instance().selectedLevel, 2) << which;
    EXPECT_TRUE(GameManager::Instance().isSpecialLevel) << which;
    engine::DestroyImmediate(c->gameObject());
  }
}

TEST_F(GameControllerTest, TheCountdownReadsAsItAlwaysHasAndPauseFreezesIt) {
  // A clock of 120 is kept as 1 minute and 60 seconds, so it first reads 01 : 00. One second later
  // it is 1 and 59, and the text goes up to 01 : 59.
  auto* c = Make(GameMode::CAREER, 0, {Level(100, 10, true, 120, 50)});
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "01 : 00");
  Advance(1.05f);
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "01 : 59");
  c->PauseGame(false);
  EXPECT_TRUE(c->timerPaused);
  EXPECT_EQ(Time::timeScale, 0);
  Advance(3);
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "01 : 59");
  c->ResumeGame();
  EXPECT_FALSE(c->timerPaused);
  Advance(1);
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "01 : 58");
}

TEST_F(GameControllerTest, ACountdownAtZeroFailsTheLevelOnce) {
  auto levels = std::vector{Level(100, 10, true, 3, 50)};
  levels[0].failOnTimeUp = true;
  auto* c = Make(GameMode::CAREER, 0, levels);
  Advance(3.1f);
  EXPECT_TRUE(c->isfailedCalled);
  EXPECT_TRUE(GameManager::Instance().showStats);
  EXPECT_EQ(SaveData::Instance().Coins, 10);  // 10 lost, less a bonus of -16 taken no lower than 0
}

TEST_F(GameControllerTest, TheOffroadClockTurnsRedAtFifteenAndFailsAtZero) {
  auto* c = Make(GameMode::Offroad, 0, {Level(100, 5, false, 16, 0)});
  Frames(2);
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "00:15");
  EXPECT_EQ(c->gameplay_UI.levelTime->color, engine::Color(1, 0, 0, 1));
  Advance(15);
  EXPECT_TRUE(c->isfailedCalled);
  // The clock runs on after the failure, so it passes zero and reads -01, while the lose reward of
  // 5 is paid once.
  Advance(1);
  EXPECT_EQ(c->gameplay_UI.levelTime->text, "00:-01");
  EXPECT_EQ(SaveData::Instance().Coins, 5);
}

TEST_F(GameControllerTest, TheTimeTrialKeepsOnlyABetterTime) {
  SaveData& save = SaveData::Instance();
  save.playTime = {0, 0};
  auto* c = Make(GameMode::TIME_TRIAL, 1, {Level(1), Level(2), Level(3)});
  // In a time trial the totals are the time ridden: 1 minute 5 seconds is 65. A saved 0 stands for
  // no time yet, so 65 replaces it.
  c->totalMinutes = 1;
  c->totalSeconds = 5;
  c->LevelComplete();
  Advance(1);
  ASSERT_EQ(save.playTime.size(), 3u);  // grown to one entry per level
  EXPECT_EQ(save.playTime[1], 65);
  EXPECT_EQ(c->gameplay_UI.bestTime1->text, "01 : 05");
  EXPECT_TRUE(c->gameplay_UI.bestTime1->gameObject()->activeInHierarchy());
  // Now a better time stands in the record: the second ride takes at least 60 seconds, so the 50
  // stays.
  save.playTime[1] = 50;
  engine::DestroyImmediate(c->gameObject());
  c = Make(GameMode::TIME_TRIAL, 1, {Level(1), Level(2), Level(3)});
  c->totalMinutes = 1;
  c->LevelComplete();
  Advance(1);
  EXPECT_EQ(save.playTime[1], 50);
}

TEST_F(GameControllerTest, TheTimeTrialClockIsTheRideTimeAndItsBonusTheTimeLeft) {
  SaveData& save = SaveData::Instance();
  save.playTime = {0};
  // A level against a two-minute clock: the trial still counts up from zero,
  // with no countdown taking the seconds back.
  auto* c = Make(GameMode::TIME_TRIAL, 0, {Level(100, 0, true, 120, 100)});
  Frames(2);
  EXPECT_EQ(c->totalMinutes * 60 + c->totalSeconds, 0);
  // The extra half second keeps the reading away from the edge of a second.
  Advance(61.5f);
  EXPECT_EQ(c->totalMinutes, 1);
  EXPECT_EQ(c->totalSeconds, 1);
  c->LevelComplete();
  Advance(3);
  EXPECT_EQ(save.playTime[0], 61);
  // 58 s of the 120 left (less the one second) pays 48 of the 100.
  EXPECT_EQ(save.Coins, 148);
}

TEST_F(GameControllerTest, TheRevivePanelFailsTheLevelAsSoonAsItReadsZero) {
  auto* c = Make(GameMode::CAREER, 0, {Level(100, 20)});
  engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("RevivePanel");
  // Hidden before the component is added and shown once its fields are set, so that the countdown
  // starts with a controller and a text to work on.
  panel->SetActive(false);
  auto* revive = panel->AddComponent<ReviveManager>();
  revive->gameController = c;
  revive->reviveCount =
      engine::GameObject::Create<engine::RectTransform>("reviveCount", panel->transform())
          ->AddComponent<engine::Text>();
  panel->SetActive(true);
  EXPECT_EQ(Time::timeScale, 0);
  // The count starts from 5 and runs although timeScale is 0: after 4.05 seconds 1 is left, and
  // the next second brings zero and the failure.
  Advance(4.05f);
  EXPECT_EQ(revive->reviveCount->text, "1");
  EXPECT_FALSE(c->isfailedCalled);
  Advance(1);
  EXPECT_TRUE(c->isfailedCalled);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(SaveData::Instance().Coins, 20);
}

TEST_F(GameControllerTest, TheOfferWallDrainsInRealTimeAndFailsTheLevelWhenItRunsOut) {
  auto* c = Make(GameMode::CAREER, 0, {Level(100, 20)});
  engine::GameObject* wall = engine::GameObject::Create<engine::RectTransform>("OfferWall");
  auto* offer = wall->AddComponent<ReviveOfferWall>();
  offer->gameController = c;
  offer->OfferWall = wall;
  offer->timerProgressBar =
      engine::GameObject::Create<engine::RectTransform>("bar", wall->transform())
          ->AddComponent<engine::Image>();
  offer->timerCountDown =
      engine::GameObject::Create<engine::RectTransform>("count", wall->transform())
          ->AddComponent<engine::Text>();
  // No video in this build: the offer stays shut and says why.
  EXPECT_FALSE(offer->ShowOfferWall());
  EXPECT_TRUE(LogContains("Rewarded Video Not Available !"));

  Time::timeScale = 0;
  // Started directly, since ShowOfferWall has refused. The offer lasts five seconds: at 2.5 the
  // bar is at half and the text rounds up to 3.
  offer->StartLifetimer();
  Advance(2.5f);
  EXPECT_EQ(offer->timerCountDown->text, "3");
  EXPECT_NEAR(offer->timerProgressBar->fillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(c->isfailedCalled);
  Advance(2.6f);
  EXPECT_TRUE(c->isfailedCalled);
  EXPECT_FLOAT_EQ(c->GameLooseDelay, 0.1f);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(wall->activeSelf());
  // The shortened GameLooseDelay of 0.1 brings the panel up within these 0.2 seconds.
  Advance(0.2f);
  EXPECT_TRUE(Shown(c->gameplay_UI.levelFailPanel));
}

TEST_F(GameControllerTest, AWatchedReviveVideoRevivesOnceHoweverOftenItCompletes) {
  auto* c = Make(GameMode::CAREER, 0, {Level(100, 20)});
  engine::GameObject* wall = engine::GameObject::Create<engine::RectTransform>("OfferWall");
  auto* offer = wall->AddComponent<ReviveOfferWall>();
  offer->gameController = c;
  offer->OfferWall = wall;
  int extra = 0;
  offer->OnRewardedVideoComplete.AddListener([&extra] { ++extra; });
  GameManager& gm = GameManager::Instance();
  // Both flags and the stopped time are set beforehand, so that the first call has something to
  // undo.
  gm.showStats = true;
  gm.isVideoAvailable = true;
  Time::timeScale = 0;
  offer->RewardedVideoCompleted();
  offer->RewardedVideoCompleted();
  EXPECT_EQ(extra, 2);  // the scene's own listeners run each time
  EXPECT_FALSE(gm.showStats);
  EXPECT_FALSE(gm.isVideoAvailable);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(c->isfailedCalled);
}

TEST_F(GameControllerTest, OffroadPickupsShowDuringTheRideButAreNotSaved) {
  auto* c = Make(GameMode::Offroad, 0, {Level(100, 0, false, 60)});
  c->Coin(100);
  c->Coin(100);
  // CoinsCount is the ride's own tally, apart from the saved balance.
  EXPECT_EQ(c->CoinsCount, 200);
  EXPECT_EQ(c->gameplay_UI.totalCoins->text, "200");
  EXPECT_EQ(SaveData::Instance().Coins, 0);

  // The falling-rocks warning shows for two seconds of game time.
  auto* warning = engine::GameObject::Create<engine::RectTransform>("LandSlidingImage")
                      ->AddComponent<engine::Image>();
  c->gameplay_UI.LandSlidingImage = warning;
  // Hidden first, so that it is the call that shows it; the readings at 1.9 and 2.1 seconds lie on
  // either side of the two.
  warning->gameObject()->SetActive(false);
  c->LandSlidingIndicator();
  EXPECT_TRUE(warning->gameObject()->activeSelf());
  Advance(1.9f);
  EXPECT_TRUE(warning->gameObject()->activeSelf());
  Advance(0.2f);
  EXPECT_FALSE(warning->gameObject()->activeSelf());
}

}  // namespace

}  // namespace gameplay_test
