// The game's rules on the racing kit: the race from the session state, the
// reward for a rank, the next track's unlock, the best lap kept per track,
// the knock-out texts and the extreme-mode message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/boot/DelayedCounter.h"
#include "game/racing/RaceGameHooks.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceScreen.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "tests/game/state/StateFixture.h"

using engine::GameObject;
using engine::Text;

namespace {

// Fixture that puts the race manager, the screen and the hooks on one object and drives the hooks
// by direct calls, so no race has to be ridden. Results are read back from the six texts, the
// saved data and the manager's state.
class RaceHooks : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    GameObject* g = GameObject::Create("Race");
    race = g->AddComponent<RaceManager>();
    screen = g->AddComponent<RaceScreen>();
    hooks = g->AddComponent<RaceGameHooks>();
    // The order here is the index the tests use later: 0 is the race info, 1 the currency, 3 and 4
    // the fail title and message, 5 the mode message. A new name belongs at the end, or those
    // indices shift.
    for (const char* name : {"Info", "Currency", "Unlock", "FailTitle", "FailMessage", "Mode"}) {
      Text* t = GameObject::Create(name)->AddComponent<Text>();
      texts.push_back(t);
    }
    screen->raceInfoText = texts[0];
    screen->currencyText = texts[1];
    screen->unlockText = texts[2];
    screen->failTitleText = texts[3];
    screen->failMessageText = texts[4];
    screen->modeUnlockText = texts[5];
    screen->manager = race;
    hooks->manager = race;
    hooks->screen = screen;
    hooks->Install();
    // Three tracks with default properties, which start out locked; the unlock test relies on both
    // the count and the lock.
    SaveData::Instance().RacingLevelsData = std::vector<RacingLevelProps>(3);
  }
  void TearDown() override {
    // The time scale is static and the pause test sets it to 0, so it is put back here rather than
    // left to the test body.
    engine::Time::timeScale = 1;
    StateTest::TearDown();
  }
  // Makes a new bicycle on each call, so a test that needs the same racer twice has to keep the
  // pointer.
  RacerStatistics* Player() {
    auto* r = GameObject::Create("Bike")->AddComponent<RacerStatistics>();
    r->isPlayer = true;
    r->racerName = "Player";
    return r;
  }
  int Coins() const { return SaveData::Instance().Coins; }

  RaceManager* race = nullptr;
  RaceScreen* screen = nullptr;
  RaceGameHooks* hooks = nullptr;
  std::vector<Text*> texts;
};

TEST_F(RaceHooks, PreferencesComeFromTheSessionWithAtMostSevenOpponents) {
  GameManager& g = GameManager::Instance();
  g.lapCount = 3;
  g.totalRacers = 12;
  g.aiDifficulty = AIDifficulty::Hard;
  g.raceType = RaceType::Elimination;
  g.levelreward = 450;
  // The name is the one preference here that comes from the key-value store and not from
  // GameManager.
  engine::KeyValueStore::SetString("PlayerName", "Ada");
  hooks->LoadRacePreferences(*race);
  EXPECT_EQ(race->totalLaps, 3);
  // Twelve racers were asked for; the player and seven opponents make 8.
  EXPECT_EQ(race->totalRacers, 8);
  EXPECT_EQ(race->aiDifficulty, AIDifficulty::Hard);
  EXPECT_EQ(race->raceType, RaceType::Elimination);
  ASSERT_EQ(race->rewards.size(), 1u);
  EXPECT_EQ(race->rewards[0].currency, 450);
  EXPECT_EQ(race->playerName, "Ada");
  EXPECT_TRUE(LogContains("Loading Player Name : Ada"));
}

TEST_F(RaceHooks, RewardsByRank) {
  struct Case {
    // `entries` is how many ranks have a reward entry and `paid` is the expected gain in coins.
    // Every entry is worth 300, yet second place with an entry gets just the bonus of 50, while
    // first place gets 300 + 50 + 20 = 370.
    int rank, levelBonus, nitroBonus, entries, paid;
  } cases[] = {
      {1, 0, 0, 1, 300},    // exactly the level's reward
      {1, 50, 20, 1, 370},  // plus the bonuses
      {2, 0, 0, 1, 0},      // no entry for second place
      {2, 50, 0, 2, 50},    // an entry for second: the bonuses only
      {0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // Starting from 10 instead of 0 shows that the reward is added to the balance and does not
    // replace it.
    SaveData::Instance().Coins = 10;
    race->rewards.assign(c.entries, RaceReward{300, "", ""});
    race->levelBonus = c.levelBonus;
    race->nitroBonus = c.nitroBonus;
    hooks->PayReward(c.rank);
    EXPECT_EQ(Coins(), 10 + c.paid) << "rank " << c.rank << " bonuses " << c.levelBonus;
  }
  // The last case paid nothing for rank 0, and the text still shows the level's reward.
  EXPECT_EQ(texts[1]->text, "300");
  SaveData::Instance().Coins = 0;
  race->rewards = {RaceReward{300, "", ""}};
  race->levelBonus = race->nitroBonus = 0;
  hooks->PayReward(1);
  // Doubling adds the 300 a second time to coins already paid, which gives 600.
  hooks->DoubleReward();
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(texts[1]->text, "600");
}

// With a counter on the coins text the reward counts up once the results
// show, and a doubling counts on from it to twice, twice as fast.
TEST_F(RaceHooks, RewardCountsUpOnTheResultsAndDoublingCountsOn) {
  auto* counter = texts[1]->gameObject()->AddComponent<DelayedCounter>();
  GameObject* results = GameObject::Create("Results");
  results->SetActive(false);
  screen->resultsPanel = results;
  race->rewards = {RaceReward{300, "", ""}};
  hooks->PayReward(1);
  // The coins are credited at once, while the text waits for the results panel; closing the game
  // during the count-up does not change the balance.
  EXPECT_EQ(Coins(), 300);
  hooks->RefreshPanels();
  EXPECT_FALSE(counter->counting()) << "nothing counts on a closed panel";
  results->SetActive(true);
  // RefreshPanels is what notices that the panel has opened, so it has to run again after the
  // activation.
  hooks->RefreshPanels();
  EXPECT_TRUE(counter->counting());
  Frames(2);
  EXPECT_NE(texts[1]->text, "300");
  Advance(3);
  EXPECT_EQ(texts[1]->text, "300");

  const float delay = counter->countingDelay;
  hooks->DoubleReward();
  EXPECT_EQ(Coins(), 600);
  EXPECT_FLOAT_EQ(counter->countingDelay, delay / 2);
  Frames(2);
  // The count goes on from the 300 already shown; a restart from zero would read below 300 at this
  // point.
  EXPECT_GE(std::stoi(texts[1]->text), 300);
  EXPECT_LT(std::stoi(texts[1]->text), 600);
  Advance(1.5f);
  EXPECT_EQ(texts[1]->text, "600");
  hooks->DoubleReward();
  // Compared with the delay taken before the first doubling: halving again on the second press
  // would give a quarter of it.
  EXPECT_FLOAT_EQ(counter->countingDelay, delay / 2) << "a second press is no faster";
}

TEST_F(RaceHooks, AWinUnlocksTheNextTrackButNotPastTheLast) {
  GameManager& g = GameManager::Instance();
  g.currentGameMode = GameMode::Racing;
  // Index 0 has a next track to open. Index 2 is the last of three, so a win there must neither
  // touch a lock nor add a fourth entry.
  for (int level : {0, 2}) {
    g.selectedLevel = level;
    RacerStatistics* player = Player();
    player->rank = 1;
    hooks->RacerFinished(*player);
  }
  const auto& tracks = *SaveData::Instance().RacingLevelsData;
  EXPECT_FALSE(tracks[1].islooked);
  EXPECT_TRUE(tracks[2].islooked) << "unchanged by a win on the last";
  EXPECT_EQ(tracks.size(), 3u);
  // The log counts tracks from one, so selected level 2 appears as 3.
  EXPECT_TRUE(LogContains("racing_lvl_completed3"));
}

TEST_F(RaceHooks, BestLapIsKeptAndSavedWhenSet) {
  GameManager::Instance().selectedLevel = 1;
  RacerStatistics* player = Player();
  // With no earlier time on the track, the first lap counts as the best.
  hooks->LapCompleted(*player, 62.5f);
  EXPECT_EQ(texts[0]->text, "New best time!");
  // Saved at once: a restart of the game finds it.
  SaveData::Instance() = SaveData();
  // The saved data was just replaced by an empty object, so the 62.5 checked below can come from
  // storage alone.
  Tovra_SaveLoad::LoadProgress();
  ASSERT_EQ(SaveData::Instance().RacingLevelsData->size(), 3u);
  EXPECT_FLOAT_EQ((*SaveData::Instance().RacingLevelsData)[1].levelBestTime, 62.5f);
  // Clears the earlier message, so that an empty text after the slower 70 s lap proves nothing new
  // was announced.
  screen->ClearRaceInfo();
  hooks->LapCompleted(*player, 70);
  EXPECT_FLOAT_EQ((*SaveData::Instance().RacingLevelsData)[1].levelBestTime, 62.5f);
  EXPECT_EQ(texts[0]->text, "");
  hooks->LapCompleted(*player, 60);
  EXPECT_FLOAT_EQ((*SaveData::Instance().RacingLevelsData)[1].levelBestTime, 60);
}

TEST_F(RaceHooks, KnockOutTextsByRaceType) {
  struct Case {
    RaceType type;
    const char *title, *message, *info;
  } cases[] = {
      {RaceType::Elimination, "ELIMINATED", "You were eliminated from the race.",
       "Player eliminated."},
      {RaceType::LapKnockout, "KNOCKED OUT", "You were knocked out of the race.",
       "Player knocked out."},
      {RaceType::TimeTrial, "TIMED OUT", "You ran out of time.", "Player timed out."},
      {RaceType::Checkpoints, "TIMED OUT", "You ran out of time.", "Player timed out."},
  };
  for (const Case& c : cases) {
    race->raceType = c.type;
    hooks->KnockedOut(*Player());
    EXPECT_EQ(texts[3]->text, c.title);
    EXPECT_EQ(texts[4]->text, c.message);
    EXPECT_EQ(texts[0]->text, c.info);
    EXPECT_EQ(race->state(), RaceState::KnockedOut);
  }
}

TEST_F(RaceHooks, AFinishClosedOnThePlayerEndsTheRaceWithoutAFailPanel) {
  RacerStatistics* player = Player();
  // Both flags are set when the finish closes on a rider. didNotFinish is what separates this from
  // a real knock-out: the race completes and the fail title stays empty.
  player->knockedOut = player->didNotFinish = true;
  player->rank = 4;
  hooks->KnockedOut(*player);
  EXPECT_TRUE(race->raceCompleted());
  EXPECT_EQ(texts[3]->text, "");
  EXPECT_NE(race->state(), RaceState::KnockedOut);
}

TEST_F(RaceHooks, PauseFreezesTheGameAndResumeThawsIt) {
  hooks->PauseChanged(true);
  EXPECT_EQ(engine::Time::timeScale, 0);
  hooks->PauseChanged(false);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(Tovra_AdsManager::forceStopAdaptive);
}

TEST_F(RaceHooks, ExtremeModeMessageOnceWhenTheFourthTrackOpens) {
  SaveData& save = SaveData::Instance();
  save.RacingLevelsData = std::vector<RacingLevelProps>(6);
  // Opens tracks 0 to 3 of six, the count of four at which the message is due.
  for (int i = 0; i < 4; ++i)
    (*save.RacingLevelsData)[i].islooked = false;
  // The mode screen's order, with time trial (not extreme) at index 3.
  save.gameModes = std::vector<ModeSelectionSaveableAttributes>();
  // Extreme racing lands at index 4. Code that looked for it at index 3 would find time trial,
  // which is locked in the first half of the test, and show the message wrongly.
  for (GameMode m : {GameMode::CAREER, GameMode::GT_Stunt, GameMode::Racing, GameMode::TIME_TRIAL,
                     GameMode::ExtremeRacing, GameMode::FREE, GameMode::Offroad})
    save.gameModes->push_back({std::string(EnumName(m)), false, 0});
  (*save.gameModes)[3].isLocked = true;
  hooks->RefreshPanels();
  EXPECT_EQ(texts[5]->text, "") << "extreme is open already, whatever time trial is";
  EXPECT_FALSE(screen->modeUnlockMessageShown);
  (*save.gameModes)[3].isLocked = false;
  (*save.gameModes)[4].isLocked = true;
  hooks->RefreshPanels();
  EXPECT_EQ(texts[5]->text, "congratulations! extreme mode is unlocked.");
  EXPECT_TRUE(screen->modeUnlockMessageShown);
  // Emptied by hand, so a second message would be visible as new text.
  texts[5]->text = "";
  hooks->RefreshPanels();
  EXPECT_EQ(texts[5]->text, "") << "once a race";
  // The shown flag is cleared so that it cannot be what holds the message back; with track 4 open
  // as well, the count is five and no longer four.
  screen->modeUnlockMessageShown = false;
  (*save.RacingLevelsData)[4].islooked = false;
  hooks->RefreshPanels();
  EXPECT_EQ(texts[5]->text, "") << "five open: not now";
}

}  // namespace
