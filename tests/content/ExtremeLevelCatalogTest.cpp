/*
 * Checks the extreme levels from their file to the built course. The shipped catalog is checked
 * for its mix of environments and obstacles, then small broken files are written to the test's
 * data folder and loaded to see that the error names the exact place. Last, courses are built from
 * shipped levels and their path is compared with the hurdles and the finish it must meet.
 */
#include <fstream>
#include <string>
#include <vector>

#include "content/extreme/ExtremeCourse.h"
#include "content/extreme/ExtremeLevelCatalog.h"
#include "engine/core/GameObject.h"
#include "game/extreme/WaypointPath.h"
#include "tests/support/EngineTest.h"

namespace {

using content::ExtremeLevelCatalog;
using content::ExtremeLevelSpec;

class ExtremeLevelCatalogTest : public spokes::test::EngineTest {
 protected:
  // The file name matters here, because the errors checked below begin with it.
  std::string Write(const std::string& text) {
    std::string path = data_->str() + "/extreme_levels.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(ExtremeLevelCatalogTest, ShippedLevelsCoverTheFourEnvironments) {
  const auto& levels = ExtremeLevelCatalog::All();
  ASSERT_EQ(levels.size(), 20u);
  // Indexed by the environment's number, so those numbers must stay within 0 to 4. Slot 0 is not
  // checked on its own, but five in each of the other four already make up the 20 levels.
  int seen[5] = {};
  for (const ExtremeLevelSpec& l : levels) {
    ++seen[static_cast<int>(l.environment)];
    EXPECT_GE(l.enemyCount, 3) << l.name;
    bool jump = false, hurdle = false;
    for (const auto& o : l.obstacles)
      (o.type == content::ExtremeObstacle::Type::Jump ? jump : hurdle) = true;
    EXPECT_TRUE(jump && hurdle) << l.name;
  }
  for (int e = 1; e <= 4; ++e)
    EXPECT_EQ(seen[e], 5) << e;
}

TEST_F(ExtremeLevelCatalogTest, ABadValueIsNamedByFileLevelAndField) {
  // A level in good order except for the obstacles, which each case puts in place of the marker,
  // so an error can only come from them.
  const std::string level =
      R"({"name": "A", "environment": "SUNNY", "enemyCount": 3, "levelReward": 200,
          "speed": 16, "slope": 5, "width": 20, "length": 500, "obstacles": [%s]})";
  // In the first case the gap's middle at 9 plus half its width of 6 makes 12, more than half the
  // course width of 20. In the last, two hurdles stand only 10 apart and the second one is named.
  struct Case {
    std::string obstacles, error;
  } cases[] = {
      {R"({"type": "hurdle", "z": 90, "gap": 9, "gapWidth": 6})",
       "levels[0] \"A\".obstacles[0].gap"},
      {R"({"type": "ramp", "z": 90})", "levels[0] \"A\".obstacles[0].type"},
      {R"({"type": "jump", "z": 90, "over": "lava"})", "levels[0] \"A\".obstacles[0].over"},
      {R"({"type": "hurdle", "z": 90, "gap": 0}, {"type": "hurdle", "z": 100, "gap": 0})",
       "levels[0] \"A\".obstacles[1].z"},
  };
  for (const Case& c : cases) {
    std::string text = level;
    text.replace(text.find("%s"), 2, c.obstacles);
    std::vector<ExtremeLevelSpec> out;
    std::string error;
    EXPECT_FALSE(ExtremeLevelCatalog::Load(Write(R"({"levels": [)" + text + "]}"), out, error));
    // Searching backwards from position 0 matches only at the start, so the place is checked
    // exactly while the wording after it stays free.
    EXPECT_EQ(error.rfind("extreme_levels.json: " + c.error, 0), 0u) << error;
    EXPECT_TRUE(out.empty());
  }
  std::vector<ExtremeLevelSpec> out;
  std::string error;
  EXPECT_FALSE(ExtremeLevelCatalog::Load(Write("{\"levels\": [}"), out, error));
  EXPECT_NE(error.find("extreme_levels.json"), std::string::npos) << error;
}

TEST_F(ExtremeLevelCatalogTest, ThePathThreadsEveryHurdleGapAndEndsAtTheFinish) {
  // The first and the last of the 20 levels stand for the rest.
  for (int i : {0, 19}) {
    const ExtremeLevelSpec& spec = ExtremeLevelCatalog::All()[static_cast<size_t>(i)];
    content::ExtremeCourse course = content::BuildExtremeCourse(spec, i);
    ASSERT_TRUE(course.path && course.spawn && course.finish);
    for (const auto& o : spec.obstacles) {
      if (o.type != content::ExtremeObstacle::Type::Hurdle) continue;
      // Hurdles can be passed only through their gap, so the path must be at the gap's x when it
      // reaches the hurdle's z.
      EXPECT_NEAR(course.path->XAt(o.z), o.gap, 0.01f) << spec.name << " at " << o.z;
    }
    engine::Vector3 last = course.path->Waypoint(course.path->count() - 1);
    EXPECT_NEAR(last.z, spec.finishZ(), 0.01f);
    EXPECT_NEAR(last.y, content::ExtremeSurfaceY(spec, spec.finishZ()), 0.01f);
    EXPECT_FALSE(course.root->activeSelf());  // the controller switches it on
  }
}

}  // namespace
