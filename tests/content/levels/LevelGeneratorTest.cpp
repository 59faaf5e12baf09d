/*
 * Holds the level generator to its committed output and the level checker to its messages. A plan
 * names a set, its total and its seed; Generate turns a plan and an index into one LevelRecord,
 * which the tests measure directly or turn into JSON to compare as text. The generator tests look
 * at fixed files, at the two ends of a set, at the events and at the seed. The checker tests run
 * on the engine fixture, first over the shipped levels, then over copies of one good generated
 * level, spoilt in one way per case.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/levels/LevelChecker.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/TrackMeasure.h"
#include "tests/support/EngineTest.h"

using content::LevelChecker;
using content::LevelGenerator;
using content::LevelLoader;
using content::LevelRecord;
using content::TrackPiece;
using content::TrackPlacement;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing generated file
// shows up in the comparison as a difference.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Skipped levels count too, so a broken hand-made level keeps its number and does not shift the
// index GenerateSet starts from: 4 loaded and 1 skipped still give 5. The load is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value.
int HandMade(const char* set) {
  std::vector<LevelRecord> levels;
  std::vector<std::string> skipped;
  std::string error;
  EXPECT_TRUE(LevelLoader::Load(LevelLoader::PathOf(set), levels, error, &skipped)) << error;
  return static_cast<int>(levels.size() + skipped.size());
}

TEST(LevelGenerator, TheCommittedFilesAreWhatTheGeneratorWritesAndLoadAtFullSize) {
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans()) {
    int first = HandMade(plan.set);
    std::string committed = ReadFile(LevelLoader::PathOf(LevelGenerator::GeneratedName(plan.set)));
    // Compared as whole text, so a change in formatting or field order fails just as a changed
    // level does.
    EXPECT_EQ(LevelGenerator::ToJson(LevelGenerator::GenerateSet(plan, first)), committed)
        << plan.set << ": run spokes --generate-levels and commit the result";
  }
  LevelLoader::Reset();
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans())
    EXPECT_EQ(static_cast<int>(LevelLoader::Set(plan.set).size()), plan.total) << plan.set;
}

// Averages over the first and the last third of a set's generated levels.
struct Thirds {
  // Compare adds to both, so they must start at zero.
  float first = 0, last = 0;
};

// Each value is divided by the count before it is added, so the sums end up as averages. With a
// total of 20, third is 6: indexes 0 to 5 go into first, 19 down to 14 into last, and 6 to 13 are
// not looked at. A total below 3 leaves both at 0 without dividing. Indexes start at 0 here,
// without the offset from HandMade.
template <class Measure>
Thirds Compare(const LevelGenerator::Plan& plan, Measure measure) {
  int third = plan.total / 3;
  Thirds t;
  for (int i = 0; i < third; ++i) {
    t.first += measure(LevelGenerator::Generate(plan, i)) / static_cast<float>(third);
    t.last +=
        measure(LevelGenerator::Generate(plan, plan.total - 1 - i)) / static_cast<float>(third);
  }
  return t;
}

TEST(LevelGenerator, LevelsGrowHarderAcrossASet) {
  using Type = TrackPiece::Type;
  auto length = [](const LevelRecord& l) {
    float m = 0;
    for (const TrackPiece& p : l.pieces)
      m += content::PieceLength(p);
    return m;
  };
  // The widest single jump, not the sum: a gap of length 4 and height 1 counts as 5, and a level
  // with neither gaps nor drops as 0.
  auto gaps = [](const LevelRecord& l) {
    float widest = 0;
    for (const TrackPiece& p : l.pieces)
      if (p.type == Type::Gap || p.type == Type::Drop)
        widest = std::max(widest, p.length + p.height);
    return widest;
  };
  // Counted as a float so that Compare can average it.
  auto flips = [](const LevelRecord& l) {
    float n = 0;
    for (const TrackPlacement& t : l.triggers)
      n += t.kind == "BackFlip" ? 1.0f : 0.0f;
    return n;
  };
  auto reward = [](const LevelRecord& l) { return static_cast<float>(l.values.winReward); };
  // Time per metre of track: the margin over the ride narrows.
  auto slack = [&](const LevelRecord& l) {
    return static_cast<float>(l.values.timeInSeconds) / length(l);
  };
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans()) {
    // The events all stand at the top; they have a test of their own.
    if (std::string(plan.set) == LevelLoader::kEvents) continue;
    Thirds t = Compare(plan, length);
    // The factors ask for clear growth, not just any: if the first third averages 200 m, the last
    // must average more than 300 m, and its reward must be more than double.
    EXPECT_GT(t.last, t.first * 1.5f) << plan.set << ": length";
    t = Compare(plan, gaps);
    EXPECT_GT(t.last, t.first) << plan.set << ": gaps and drops";
    t = Compare(plan, reward);
    EXPECT_GT(t.last, t.first * 2) << plan.set << ": reward";
    t = Compare(plan, slack);
    EXPECT_LT(t.last, t.first) << plan.set << ": time per metre";
  }
  // Picked by position, so this relies on the GT-stunt plan staying second in Plans().
  Thirds t = Compare(LevelGenerator::Plans()[1], flips);
  EXPECT_GT(t.last, t.first) << "flip ramps in the GT-stunt set";
}

TEST(LevelGenerator, TheEventsRideAtTheCareersTopEachWithItsTwist) {
  // The pointer is used after the loop, so Plans() has to hand out the same lasting list, not a
  // fresh copy.
  const LevelGenerator::Plan* events = nullptr;
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans())
    if (std::string(plan.set) == LevelLoader::kEvents) events = &plan;
  ASSERT_NE(events, nullptr);
  // Must match the rows of twists below, which are read by event index; a seventh event would read
  // past the table.
  ASSERT_EQ(events->total, 6);
  const LevelRecord top = LevelGenerator::Generate(LevelGenerator::Plans()[0], 60);
  auto flipRamps = [](const LevelRecord& l) {
    return std::any_of(l.triggers.begin(), l.triggers.end(),
                       [](const TrackPlacement& t) { return t.kind == "BackFlip"; });
  };
  // One row per event, in the set's order. The false entries are checked as strictly as the true
  // ones, so an event must not pick up a twist that is not its own.
  struct Twist {
    bool clock, rain, wind, ramps;
  } twists[] = {{true, false, false, false}, {false, true, false, false},
                {false, false, true, false}, {false, false, false, true},
                {false, true, true, false},  {true, false, false, true}};
  for (int i = 0; i < events->total; ++i) {
    LevelRecord e = LevelGenerator::Generate(*events, i);
    const Twist& t = twists[i];
    EXPECT_GE(e.values.winReward, top.values.winReward) << e.name;
    // Both flags together make a clock event; a level that has a time but does not fail on it
    // counts as having none.
    EXPECT_EQ(e.values.isTimeBased && e.values.failOnTimeUp, t.clock) << e.name;
    EXPECT_EQ(e.values.isRain, t.rain) << e.name;
    EXPECT_EQ(e.values.isWind, t.wind) << e.name;
    EXPECT_EQ(flipRamps(e), t.ramps) << e.name;
    // The player is told what is different before the start.
    EXPECT_TRUE(e.values.showInstruction && e.values.levelInstruction.starts_with("Event: "))
        << e.name;
    if (t.clock) {
      // The seconds in the text must follow the value: with timeInSeconds at 90, the instruction
      // has to contain "90".
      EXPECT_NE(e.values.levelInstruction.find(std::to_string(e.values.timeInSeconds)),
                std::string::npos)
          << e.name;
    }
  }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother) {
  // A copy, so raising the seed below leaves the shared plan as it was for other tests.
  LevelGenerator::Plan plan = LevelGenerator::Plans()[0];
  std::string once = LevelGenerator::ToJson({LevelGenerator::Generate(plan, 20)});
  EXPECT_EQ(once, LevelGenerator::ToJson({LevelGenerator::Generate(plan, 20)}));
  plan.seed += 1;
  EXPECT_NE(once, LevelGenerator::ToJson({LevelGenerator::Generate(plan, 20)}));
}

class LevelCheckerTest : public spokes::test::EngineTest {};

TEST_F(LevelCheckerTest, EveryShippedLevelPasses) {
  std::ostringstream out;
  EXPECT_EQ(LevelChecker::CheckAll(out), 0) << out.str();
  // The count is part of the expected text, so a run that found no levels cannot pass as one
  // without problems. Adding or removing a shipped level means changing the number here.
  EXPECT_NE(out.str().find("Checked 136 levels: no problems"), std::string::npos) << out.str();
}

TEST_F(LevelCheckerTest, NamesTheLevelAndEachProblem) {
  using Type = TrackPiece::Type;
  // Generates the level afresh on each call, so the damage done by one case does not reach the
  // next.
  auto good = [] {
    LevelRecord l = LevelGenerator::Generate(LevelGenerator::Plans()[0], 30);
    return l;
  };
  // The unspoilt level must have no problems, or a case below could pass on a fault that was there
  // from the start.
  ASSERT_TRUE(LevelChecker::Check(good(), "x").empty());
  // Pairs a piece of the expected message with the one change that should cause it. The lambdas
  // capture nothing, which lets them be stored as plain function pointers. The loseReward case
  // goes just 1 over winReward, the smallest step past the limit.
  struct Case {
    const char* problem;
    void (*spoil)(LevelRecord&);
  } cases[] = {{"no finish",
                [](LevelRecord& l) {
                  std::erase_if(l.triggers, [](auto& t) { return t.kind == "Finish"; });
                }},
               {"no trigger of the game has this tag",
                [](LevelRecord& l) { l.triggers[0].kind = "Teleport"; }},
               {"no prop of the game has this type",
                [](LevelRecord& l) {
                  l.props.push_back({"piano", 0, 5, 0, 0, {}});
                }},
               {"ends in the air", [](LevelRecord& l) { l.pieces.push_back({.type = Type::Gap}); }},
               {"the spawn needs a straight",
                [](LevelRecord& l) { l.pieces.insert(l.pieces.begin(), {.type = Type::Turn}); }},
               {"narrower than a bicycle", [](LevelRecord& l) { l.pieces[1].width = 0.5f; }},
               {"the last respawn point is",
                [](LevelRecord& l) {
                  std::erase_if(l.triggers, [](auto& t) { return t.kind == "ResetPoint"; });
                  l.pieces.front().length = 200;
                }},
               {"loseReward", [](LevelRecord& l) { l.values.loseReward = l.values.winReward + 1; }},
               {"timeInSeconds", [](LevelRecord& l) { l.values.timeInSeconds = 0; }},
               {"which the level lacks", [](LevelRecord& l) { l.triggers[0].piece = 999; }},
               {"can be ridden round", [](LevelRecord& l) {
                  // The finish stays in place but shrinks to a width of 1, so the problem is about
                  // its size and not about a missing trigger.
                  for (auto& t : l.triggers)
                    if (t.kind == "Finish") t.size.x = 1;
                }}};
  for (const Case& c : cases) {
    LevelRecord l = good();
    c.spoil(l);
    std::vector<std::string> problems = LevelChecker::Check(l, "normal.json: \"Spoilt\"");
    // Stops here when the list is empty, because the message further down reads problems.front().
    ASSERT_FALSE(problems.empty()) << c.problem;
    // One change may raise several problems, so it is enough that one of them has both the
    // expected text and the label passed to Check.
    bool found = false;
    for (const std::string& p : problems)
      found = found || (p.find(c.problem) != std::string::npos &&
                        p.starts_with("normal.json: \"Spoilt\": "));
    EXPECT_TRUE(found) << c.problem << " not among: " << problems.front();
  }
}

}  // namespace
