/*
 * Checks the way from level JSON to level records and on to scene objects. The first tests write
 * small files into the test's data folder and compare what the loaders keep, what they reject and
 * the messages they give, for level sets and for the table of reference times. The later ones load
 * the three shipped sets, build their levels under a parent object and walk the colliders to see
 * that triggers are tagged, wired and drawn, or left undrawn, as they should be. A wrong entry in
 * a shipped file can therefore fail a test here without any change to the code.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelTimes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/TriggerWork.h"
#include "tests/support/EngineTest.h"

using content::LevelLoader;
using content::LevelRecord;

namespace {

class LevelLoaderTest : public spokes::test::EngineTest {
 protected:
  // Uses one fixed file name, so each call replaces the text of the last and only one such file
  // exists at a time. The stream is a temporary that closes at the end of its statement, so the
  // text is on disk before the path is returned. The messages checked below start with this file
  // name.
  std::string Write(const std::string& text) {
    std::string path = data_->str() + "/levels_test.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(LevelLoaderTest, ABadLevelKeepsItsPlaceAsUnavailableNamingFileLevelAndField) {
  // Ten entries. The first and last are sound, and each of the eight between is bad in its own
  // way: a word for a number, an unknown piece type, a trigger on a piece that does not exist, no
  // pieces, a turn of zero degrees, an unknown prop, an unknown trigger, and neither name nor
  // pieces.
  std::string path = Write(R"({"levels": [
    {"name": "Good", "winReward": 100, "pieces": [{"type": "straight"}]},
    {"name": "Broken", "winReward": "lots", "pieces": [{"type": "straight"}]},
    {"name": "Odd piece", "pieces": [{"type": "straight"}, {"type": "loop"}]},
    {"name": "Lost trigger", "pieces": [{"type": "straight"}],
     "triggers": [{"kind": "Finish", "piece": 3}]},
    {"name": "Bare"},
    {"name": "Flat turn", "pieces": [{"type": "turn", "angle": 0}]},
    {"name": "Misspelt", "pieces": [{"type": "straight"}],
     "props": [{"kind": "barrel", "piece": 0}]},
    {"name": "Misspelt too", "pieces": [{"type": "straight"}],
     "triggers": [{"kind": "Checkpoint", "piece": 0}]},
    {"winReward": 3},
    {"name": "Last", "pieces": [{"type": "straight"}]}
  ]})");
  std::vector<LevelRecord> levels;
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(LevelLoader::Load(path, levels, error, &skipped)) << error;
  // Every level after a bad one keeps its number: saved progress, times,
  // medals and ghosts go by it.
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(levels[0].name, "Good");
  EXPECT_TRUE(levels[0].unavailable.empty());
  EXPECT_EQ(levels[0].values.winReward, 100);
  EXPECT_EQ(levels[1].name, "Broken");
  EXPECT_NE(levels[1].unavailable.find("winReward"), std::string::npos);
  // The pieces of this entry were valid in themselves, yet a rejected level keeps none of them, so
  // no half-read track is left behind.
  EXPECT_TRUE(levels[1].pieces.empty());
  // An entry without a name is given one from its place counted from 1: index 8 becomes "Level 9".
  // The messages below count from 0 instead, as in levels[1].
  EXPECT_EQ(levels[8].name, "Level 9");
  EXPECT_FALSE(levels[8].unavailable.empty());
  EXPECT_EQ(levels[9].name, "Last");
  EXPECT_TRUE(levels[9].unavailable.empty());
  // One message for each bad entry, in file order. As entry 0 is good, skipped[n] speaks of
  // levels[n + 1]: skipped[3] is about "Bare", which is levels[4].
  ASSERT_EQ(skipped.size(), 8u);
  EXPECT_EQ(skipped[0],
            "levels_test.json: levels[1] \"Broken\".winReward: expected a whole number from 0 to "
            "1000000");
  EXPECT_NE(skipped[1].find("levels[2] \"Odd piece\".pieces[1].type: expected one of"),
            std::string::npos);
  EXPECT_NE(skipped[2].find("\"Lost trigger\".triggers[0].piece: no piece 3"), std::string::npos);
  EXPECT_NE(skipped[3].find("\"Bare\".pieces: missing"), std::string::npos);
  EXPECT_NE(skipped[4].find("\"Flat turn\".pieces[0].angle: a turn turns 5 degrees"),
            std::string::npos);
  EXPECT_NE(skipped[5].find("\"Misspelt\".props[0].kind: no prop called \"barrel\""),
            std::string::npos);
  EXPECT_NE(skipped[6].find("\"Misspelt too\".triggers[0].kind: no trigger called \"Checkpoint\""),
            std::string::npos);
  // The same message also goes to the log, so a bad level is reported even when the caller passes
  // no list for skipped ones.
  EXPECT_TRUE(LogContains("Level unavailable: levels_test.json: levels[1] \"Broken\".winReward"));
}

TEST_F(LevelLoaderTest, AFileThatIsNotALevelSetIsRefused) {
  std::vector<LevelRecord> levels;
  std::string error;
  // Here the list itself is missing, so there are no places to keep and the whole load fails,
  // unlike a set with bad levels in it, which still loads.
  EXPECT_FALSE(LevelLoader::Load(Write("{\"levels\": 3}"), levels, error));
  EXPECT_EQ(error, "levels_test.json: levels: expected a list of levels");
  // Broken JSON: only the file name is looked for in the error, which leaves the parser free in
  // its wording.
  EXPECT_FALSE(LevelLoader::Load(Write("{\"levels\": [}"), levels, error));
  EXPECT_NE(error.find("levels_test.json"), std::string::npos);
  EXPECT_FALSE(LevelLoader::Load(data_->str() + "/none.json", levels, error));
}

// The medals' table: a damaged entry costs its own level its medal, no more;
// a set that is not a table is passed over, a missing file leaves none.
TEST_F(LevelLoaderTest, TheReferenceTimesTableKeepsItsGoodEntries) {
  content::LevelTimes::Table t = content::LevelTimes::Load(Write(R"({
    "normal": {"First": 28.3, "Zero": 0, "Words": "fast", "Nan": null, "Forever": 1e12},
    "gt_stunt": [1, 2],
    "offroad": {"Muddy": 30.8}
  })"));
  // Of the five entries only "First" survives: zero, a word, null and 1e12 are all turned down,
  // the last showing that there is an upper bound too.
  ASSERT_EQ(t["normal"].size(), 1u);
  EXPECT_FLOAT_EQ(t["normal"]["First"], 28.3f);
  EXPECT_TRUE(t["gt_stunt"].empty());
  EXPECT_FLOAT_EQ(t["offroad"]["Muddy"], 30.8f);
  EXPECT_TRUE(LogContains("levels_test.json: normal: Words: expected seconds above 0"));
  EXPECT_TRUE(LogContains("levels_test.json: gt_stunt: expected level names with their seconds"));
  // A missing table is not an error: the result is simply empty and the log says what is lost by
  // it.
  EXPECT_TRUE(content::LevelTimes::Load(data_->str() + "/none.json").empty());
  EXPECT_TRUE(LogContains("No reference times, so no medals"));
}

TEST_F(LevelLoaderTest, EveryShippedSetHasThreeGoodLevelsAtLeast) {
  for (const char* set : {LevelLoader::kNormal, LevelLoader::kGtStunt, LevelLoader::kOffroad}) {
    std::vector<LevelRecord> levels;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(LevelLoader::Load(LevelLoader::PathOf(set), levels, error, &skipped)) << error;
    EXPECT_GE(levels.size(), 3u) << set;
    // The streamed text is evaluated only when the check fails, so front() is reached only with a
    // message in the list.
    EXPECT_TRUE(skipped.empty()) << set << ": " << skipped.front();
    for (const LevelRecord& l : levels) {
      // Either kind of finish will do, "Finish" or "FinishLine"; a level with neither could not be
      // completed.
      bool finish = false;
      for (const auto& t : l.triggers)
        finish = finish || t.kind == "Finish" || t.kind == "FinishLine";
      EXPECT_TRUE(finish) << set << ": " << l.name << " has no finish";
    }
  }
}

TEST_F(LevelLoaderTest, TheBuilderLaysTheTrackWithUnseenTriggersAndAShellCostsNothing) {
  std::vector<LevelRecord> levels;
  std::string error;
  ASSERT_TRUE(LevelLoader::Load(LevelLoader::PathOf(LevelLoader::kNormal), levels, error));
  engine::GameObject* parent = engine::GameObject::Create("NormalLevels");
  // The first level is built in full and the second as a shell under the same parent, so the two
  // can be compared: the shell has a root and a spawn point, but no route.
  content::BuiltLevel built = content::BuildLevel(levels[0], parent->transform());
  content::BuiltLevel shell = content::BuildLevelShell(levels[1], parent->transform());
  ASSERT_NE(built.spawnPoint, nullptr);
  EXPECT_EQ(built.root->transform()->parent(), parent->transform());
  EXPECT_FALSE(built.route.empty());
  EXPECT_EQ(shell.root->transform()->childCount(), 1);  // its spawn point only
  EXPECT_TRUE(shell.route.empty());

  int finish = 0, dead = 0, solid = 0;
  for (engine::Collider* c : built.root->GetComponentsInChildren<engine::Collider>()) {
    if (!c->isTrigger) {
      ++solid;
      continue;
    }
    // CompareTag gives a bool, which adds 1 for a match, so these sums count the tagged triggers.
    // Exactly one of each is expected.
    finish += c->CompareTag("Finish");
    dead += c->CompareTag("DeadZone");
    EXPECT_EQ(c->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true), nullptr)
        << c->gameObject()->name << " is drawn";
  }
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(dead, 1);
  // More solid colliders than pieces: a level of 10 pieces needs at least 11.
  EXPECT_GT(solid, static_cast<int>(levels[0].pieces.size()));
}

TEST_F(LevelLoaderTest, EveryTriggerKindIsOnAShippedLevelAndOnlyWhatMustBeSeenIsDrawn) {
  // Gathered over all three sets and checked once at the end, so a kind needs to be on just one
  // shipped level.
  std::set<std::string> kinds;
  for (const char* set : {LevelLoader::kNormal, LevelLoader::kGtStunt, LevelLoader::kOffroad}) {
    std::vector<LevelRecord> levels;
    std::string error;
    ASSERT_TRUE(LevelLoader::Load(LevelLoader::PathOf(set), levels, error)) << error;
    engine::GameObject* parent = engine::GameObject::Create(set);
    for (const LevelRecord& level : levels) {
      for (const auto& t : level.triggers)
        kinds.insert(t.kind);
      content::BuiltLevel built = content::BuildLevel(level, parent->transform());
      for (engine::Collider* c : built.root->GetComponentsInChildren<engine::Collider>(true)) {
        if (!c->isTrigger) continue;
        engine::GameObject* g = c->gameObject();
        // Holds for every trigger, even one meant to be seen: what is drawn for it hangs on child
        // objects, never on the trigger's own.
        EXPECT_EQ(g->GetComponent<engine::MeshRenderer>(), nullptr) << g->name << " is drawn";
        // Coins, gates, flags, the finish arch, water and the security
        // camera's pole are seen; the rest is bare.
        auto* work = g->GetComponent<TriggerWork>();
        // A trigger without a TriggerWork counts as unseen, and so do the Stone and AttachTrolly
        // kinds; for these nothing below the trigger may be drawn either.
        bool seen = work && work->triggerType != TriggerType::Stone &&
                    work->triggerType != TriggerType::AttachTrolly;
        if (!seen) {
          EXPECT_EQ(g->GetComponentInChildren<engine::MeshRenderer>(true), nullptr)
              << level.name << ": " << g->name << " shows something";
        }
        // The list must not be empty, or the loop would check nothing. A kinematic body is not
        // moved by gravity or forces, so the stones hold still in a freshly built level.
        if (work && work->triggerType == TriggerType::Stone) {
          ASSERT_FALSE(work->Stones.empty());
          for (auto& stone : work->Stones)
            EXPECT_TRUE(stone->GetComponent<engine::Rigidbody>()->isKinematic());
        }
        // A checkpoint must have its spawn position set as soon as it is built.
        if (work && work->triggerType == TriggerType::CheckPoint) {
          EXPECT_TRUE(work->PlayerSpawnposition) << level.name;
        }
      }
    }
  }
  // The names must match exactly, capitals included: "CheckPoint" is a kind, while "Checkpoint" is
  // refused in the first test.
  for (const char* kind :
       {"BackFlip", "ResetPoint", "SlopeEnter", "SlopeExit", "Finish", "Barrier", "CheckPoint",
        "CCTV", "Stone", "Coins", "FinishLine", "Water", "RoadWater", "AttachTrolly"})
    EXPECT_TRUE(kinds.count(kind)) << kind << " is on no shipped level";
}

}  // namespace
