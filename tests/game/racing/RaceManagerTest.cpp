// The race manager's rules by race type, with stand-in racers moved along a
// loop at their own speeds: who goes out when, and who wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceRetirement.h"
#include "game/racing/kit/RacerStatistics.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class RaceRules : public spokes::test::EngineTest {
 protected:
  // A 280 m loop; the player is the last of `speeds` (m/s), the others
  // opponents in order.
  void Start(RaceType type, int laps, std::vector<float> speeds) {
    speeds_ = speeds;
    GameObject* g = GameObject::Create("Race");
    race = g->AddComponent<RaceManager>();
    race->line = RacingLine({{0, 0, 0}, {0, 0, 60}, {40, 0, 60}, {40, 0, -40}, {0, 0, -40}});
    race->checkpoints = {0, 50, 100, 150};
    race->raceType = type;
    race->totalLaps = laps;
    race->totalRacers = static_cast<int>(speeds.size());
    race->referenceLapTime = 40;
    race->gridSeconds = 0;
    race->countdownFrom = 1;
    race->playerBicycle = GameObject::Create("Player");
    race->spawnOpponent = [](int slot, const Vector3&, const engine::Quaternion&) {
      return GameObject::Create("Opponent " + std::to_string(slot));
    };
    race->onKnockedOut = [this](RacerStatistics& r) { out.push_back(r.racerName); };
    race->onRacerFinished = [this](RacerStatistics& r) { home.push_back(r.racerName); };
    Frames(1);
  }
  // Rides every racer on at its speed until all are done or time runs out.
  void Ride(float seconds) {
    const float dt = 1.0f / 50.0f;
    for (float t = 0; t < seconds; t += dt) {
      Frames(1, dt);
      if (!race->started()) continue;
      bool anyone = false;
      const auto& racers = race->racers();
      for (size_t i = 0; i < racers.size(); ++i) {
        RacerStatistics* r = racers[i];
        float speed = speeds_[r->isPlayer ? speeds_.size() - 1 : i];
        float at = r->progress + speed * dt;
        r->transform()->SetPosition(race->line.PointAt(at));
        anyone = anyone || r->racing();
      }
      if (!anyone) return;
    }
  }
  std::string Name(int speedIndex) const {
    return speedIndex == static_cast<int>(speeds_.size()) - 1
               ? "Player"
               : "Racer " + std::to_string(speedIndex + 1);
  }

  RaceManager* race = nullptr;
  std::vector<float> speeds_;
  std::vector<std::string> out, home;
};

TEST_F(RaceRules, CircuitRanksByTheFinish) {
  Start(RaceType::Circuit, 2, {8, 10, 9});
  Ride(120);
  EXPECT_EQ(home, (std::vector<std::string>{"Racer 2", "Player", "Racer 1"}));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(race->player()->rank, 2);
  EXPECT_EQ(race->player()->lapTimes.size(), 2u);
  EXPECT_EQ(race->player()->checkpoint, 0);
}

TEST_F(RaceRules, LapKnockOutTakesTheLastOfEachLap) {
  Start(RaceType::LapKnockout, 3, {9, 10, 8});
  Ride(200);
  EXPECT_EQ(out, (std::vector<std::string>{"Player", "Racer 1"}));
  EXPECT_EQ(home, (std::vector<std::string>{"Racer 2"}));
  EXPECT_EQ(race->player()->rank, 3);
}

TEST_F(RaceRules, EliminationTakesTheLastOnTheClock) {
  // Every 26.7 s (reference lap x laps / racers) the last one still riding
  // goes: the slowest, then the player, before it has ridden its 574 m.
  Start(RaceType::Elimination, 2, {10, 8, 9});
  Ride(200);
  EXPECT_EQ(out, (std::vector<std::string>{"Racer 2", "Player"}));
  EXPECT_EQ(home, (std::vector<std::string>{"Racer 1"}));
  EXPECT_EQ(race->player()->rank, 2);
}

TEST_F(RaceRules, ARacerOutOfTheRaceKeepsItsPlaceAndTouchesNobodyStillIn) {
  Start(RaceType::LapKnockout, 3, {9, 10, 8});
  RacerStatistics* player = race->player();
  while (player->racing() && race->raceTime() < 100)
    Ride(1);
  ASSERT_TRUE(player->knockedOut);
  auto* retired = player->GetComponent<RaceRetirement>();
  ASSERT_NE(retired, nullptr);
  EXPECT_EQ(retired->phase(), RaceRetirement::Phase::PullingOff);
  EXPECT_EQ(retired->place(), 3);
  EXPECT_NEAR(std::fabs(retired->stopOffset()), race->roadWidth * 0.5f + retired->beyondRoad, 1e-3);
  EXPECT_EQ(player->gameObject()->layer, race->outLayer);
  EXPECT_EQ(race->racers()[0]->gameObject()->layer, race->racerLayer);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(race->outLayer, race->racerLayer));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(race->outLayer, 0))
      << "it stands on the track";

  // Carried on along the line, it has still ridden only the race it rode.
  float progress = player->progress;
  player->transform()->SetPosition(race->line.PointAt(progress + 20));
  Frames(3);
  EXPECT_EQ(player->progress, progress);
  Ride(200);
  EXPECT_EQ(out, (std::vector<std::string>{"Player", "Racer 1"}));
  EXPECT_EQ(player->rank, 3);
  EXPECT_EQ(race->racers()[0]->rank, 2);

  // Neither can get to its place, with nobody riding them: the opponent
  // fades out and leaves the track, the player's bicycle stays.
  Frames(60 * 17, 1.0f / 60);
  auto* opponent = race->racers()[0]->GetComponent<RaceRetirement>();
  EXPECT_EQ(opponent->phase(), RaceRetirement::Phase::Removed);
  EXPECT_FALSE(opponent->gameObject()->activeSelf());
  EXPECT_EQ(retired->phase(), RaceRetirement::Phase::Stopped);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_EQ(race->racers()[0]->rank, 2);
}

TEST_F(RaceRules, TimeTrialTimesOutASlowRider) {
  // Two laps of 280 m in the reference 80 s: 2 m/s is too slow.
  Start(RaceType::TimeTrial, 2, {10, 2});
  Ride(200);
  EXPECT_EQ(out, (std::vector<std::string>{"Player"}));
  EXPECT_EQ(home, (std::vector<std::string>{"Racer 1"}));
  EXPECT_EQ(race->player()->timeLeft, 0);
}

TEST_F(RaceRules, CheckpointsBuyTimeForAStrongRider) {
  Start(RaceType::Checkpoints, 2, {7, 3});
  Ride(200);
  EXPECT_EQ(home, (std::vector<std::string>{"Racer 1"}));
  EXPECT_EQ(out, (std::vector<std::string>{"Player"}));
}

TEST_F(RaceRules, ARestartGainsNoDistance) {
  Start(RaceType::Circuit, 1, {8, 0});
  Ride(3);
  RacerStatistics* player = race->player();
  // Ridden on past the second checkpoint, then put back 60 m by a restart.
  for (float d = player->progress; d <= 140; d += 2) {
    player->transform()->SetPosition(race->line.PointAt(d));
    Frames(1);
  }
  ASSERT_EQ(player->lastCheckpoint, 2);
  player->transform()->SetPosition(race->line.PointAt(80));
  Frames(5);
  EXPECT_NEAR(player->progress, 80, 1);
  EXPECT_EQ(player->lapsCompleted, 0);
}

// A player who stops riding: once the winner is home the finish stays open
// for its window, then the race is over with its standings, the player out
// of it behind everyone who came home.
TEST_F(RaceRules, TheFinishClosesAfterTheWinnerOnARiderWhoStopped) {
  for (RaceType type :
       {RaceType::Circuit, RaceType::SpeedTrap, RaceType::Drift, RaceType::LapKnockout}) {
    SCOPED_TRACE(std::string(EnumName(type)));
    RestartEngine();
    out.clear();
    home.clear();
    Start(type, 1, {10, 9.5f, 0});
    race->onKnockedOut = nullptr;  // the kit's own ending
    race->onRacerFinished = nullptr;
    Ride(120);
    RacerStatistics* player = race->player();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->didNotFinish);
    EXPECT_TRUE(player->knockedOut);
    EXPECT_TRUE(race->raceCompleted());
    EXPECT_EQ(player->rank, static_cast<int>(race->racers().size()));
    // The window after the winner: half the 40 s reference lap, 20 s at least.
    float winner = 1e9f;
    for (const auto& r : race->racers())
      if (r->finished) winner = std::min(winner, r->finishTime);
    EXPECT_NEAR(player->finishTime - winner, 20, 0.05f);
    Frames(100, 0.02f);
    EXPECT_EQ(race->state(), RaceState::Complete);
  }
}

TEST_F(RaceRules, PauseIsRefusedOnTheGridAndOnceComplete) {
  Start(RaceType::Circuit, 1, {8, 9});
  race->TogglePause();
  EXPECT_EQ(race->state(), RaceState::StartingGrid);
  Ride(2);
  race->TogglePause();
  EXPECT_EQ(race->state(), RaceState::Paused);
  race->TogglePause();
  EXPECT_EQ(race->state(), RaceState::Racing);
  race->EndRace(1);
  race->TogglePause();
  EXPECT_NE(race->state(), RaceState::Paused);
}

}  // namespace
