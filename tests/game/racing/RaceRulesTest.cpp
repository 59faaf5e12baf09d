// The kit's plain rules: where a racer is along the racing line, and the
// order of a race by its type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/racing/kit/RaceRanking.h"
#include "game/racing/kit/RaceRules.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/racing/kit/RacingLine.h"
#include "tests/support/EngineTest.h"

using engine::Vector3;

namespace {

// A 100 x 40 rectangle ridden clockwise seen from above: up the left side
// (+z), right along the top, down the right side.
RacingLine Rectangle() {
  return RacingLine({{0, 0, 0}, {0, 0, 100}, {40, 0, 100}, {40, 0, 0}});
}

TEST(RacingLine, MeasuresWrapsAndProjectsWithSide) {
  RacingLine line = Rectangle();
  EXPECT_FLOAT_EQ(line.length(), 280);
  EXPECT_FLOAT_EQ(line.Wrap(-10), 270);
  EXPECT_FLOAT_EQ(line.Wrap(290), 10);
  EXPECT_EQ(line.PointAt(120), Vector3(20, 0, 100));
  EXPECT_EQ(line.DirectionAt(50), Vector3(0, 0, 1));
  EXPECT_EQ(line.RightAt(50), Vector3(1, 0, 0));
  float lateral = 0;
  EXPECT_NEAR(line.Project({2, 5, 30}, &lateral), 30, 1e-3);
  EXPECT_NEAR(lateral, 2, 1e-3) << "right of the line is positive";
  line.Project({-3, 0, 30}, &lateral);
  EXPECT_NEAR(lateral, -3, 1e-3);
  EXPECT_NEAR(line.TurnOver(90, 40), 90, 1);
  EXPECT_NEAR(line.TurnOver(20, 40), 0, 1e-3);
}

TEST(RacingLine, HintKeepsARacerOnItsOwnLegOfAHairpin) {
  // Two legs 4 m apart: the nearest point overall is on the other leg.
  RacingLine line({{0, 0, 0}, {0, 0, 100}, {4, 0, 100}, {4, 0, 0}});
  Vector3 between(2.5f, 0, 50);
  EXPECT_NEAR(line.Project(between), 154, 1) << "globally nearest: the way back";
  EXPECT_NEAR(line.Project(between, 48, 20), 50, 1) << "near where it was: the way out";
}

TEST(RacingLine, BendOverReadsAKinkedCornerAsTheBendItIs) {
  RacingLine line = Rectangle();
  EXPECT_NEAR(line.BendOver(90, 20), 90, 1) << "right is positive";
  EXPECT_NEAR(line.BendOver(20, 40), 0, 1e-3);
  // The same corner with a small loop in it, as a spline through unevenly
  // spaced points draws one: every kink counts in TurnOver, not in BendOver.
  RacingLine kinked({{0, 0, 0},
                     {0, 0, 100},
                     {0.3f, 0, 100.4f},
                     {0.1f, 0, 100.6f},
                     {-0.1f, 0, 100.3f},
                     {0.5f, 0, 100},
                     {40, 0, 100},
                     {40, 0, 0}});
  EXPECT_GT(kinked.TurnOver(95, 10), 300);
  EXPECT_NEAR(kinked.BendOver(95, 10), 90, 10);
}

TEST(RacingLine, FewerThanThreePointsIsEmpty) {
  RacingLine line({{0, 0, 0}, {0, 0, 10}});
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(line.Project({1, 0, 1}), 0);
  EXPECT_EQ(line.PointAt(5), Vector3::zero());
}

class RaceRankingTest : public spokes::test::EngineTest {
 protected:
  RacerStatistics* Racer(const char* name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<RacerStatistics>();
    r->racerName = name;
    all.push_back(r);
    return r;
  }
  std::vector<std::string> Order(RaceType type) {
    std::vector<RacerStatistics*> list = all;
    RaceRanking::Assign(list, type, 1000);
    std::vector<std::string> names(list.size());
    for (RacerStatistics* r : all)
      names[r->rank - 1] = r->racerName;
    return names;
  }
  std::vector<RacerStatistics*> all;
};

TEST_F(RaceRankingTest, FinishersByOrderThenRidersByDistanceThenTheKnockedOutLastOutFirst) {
  RacerStatistics* a = Racer("a");
  RacerStatistics* b = Racer("b");
  RacerStatistics* c = Racer("c");
  RacerStatistics* d = Racer("d");
  RacerStatistics* e = Racer("e");
  a->progress = 300;
  b->finished = true, b->finishOrder = 2, b->progress = 1000;
  c->finished = true, c->finishOrder = 1, c->progress = 900;  // went on slower after the line
  d->knockedOut = true, d->knockOutOrder = 1;
  e->knockedOut = true, e->knockOutOrder = 2;
  EXPECT_EQ(Order(RaceType::Circuit), (std::vector<std::string>{"c", "b", "a", "e", "d"}));
}

TEST_F(RaceRankingTest, ScoringTypesRankByScoreExtendedOverTheRace) {
  RacerStatistics* fast = Racer("fast");
  RacerStatistics* home = Racer("home");
  fast->trapSpeedTotal = 90, fast->trapsPassed = 3, fast->progress = 400;    // 30 km/h
  home->trapSpeedTotal = 140, home->trapsPassed = 5, home->finished = true;  // 28 km/h
  home->finishOrder = 1;
  EXPECT_EQ(Order(RaceType::SpeedTrap), (std::vector<std::string>{"fast", "home"}));
  EXPECT_EQ(Order(RaceType::Circuit), (std::vector<std::string>{"home", "fast"}));
  fast->driftScore = 100, fast->progress = 250;  // 400 over the whole race
  home->driftScore = 300;
  EXPECT_EQ(Order(RaceType::Drift), (std::vector<std::string>{"fast", "home"}));
}

// Each race type is its own rules object, and what sets the types apart
// reads off them: a type that fell back to a plain race would show here.
TEST(RaceTypeRules, EachTypeHasItsOwnRules) {
  struct Case {
    RaceType type;
    bool clocked, scores, drifts;
    const char* title;
  };
  const Case cases[] = {
      {RaceType::Circuit, false, false, false, "TIMED OUT"},
      {RaceType::LapKnockout, false, false, false, "KNOCKED OUT"},
      {RaceType::TimeTrial, true, false, false, "TIMED OUT"},
      {RaceType::SpeedTrap, false, true, false, "TIMED OUT"},
      {RaceType::Checkpoints, true, false, false, "TIMED OUT"},
      {RaceType::Elimination, false, false, false, "ELIMINATED"},
      {RaceType::Drift, false, true, true, "TIMED OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    std::unique_ptr<RaceRules> rules = RaceRules::For(c.type);
    EXPECT_EQ(rules->type(), c.type);
    EXPECT_EQ(rules->clocked(), c.clocked);
    EXPECT_EQ(rules->ranksByScore(), c.scores);
    EXPECT_EQ(rules->drifts(), c.drifts);
    EXPECT_STREQ(rules->knockOutTitle(), c.title);
  }
}

}  // namespace
