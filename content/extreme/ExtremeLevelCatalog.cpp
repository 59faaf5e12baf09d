/*
 * Reads the extreme levels and checks that each course can be laid out, not just that its values
 * are in range. ReadLevel reads a level's own numbers first, then its obstacles against them
 * through ReadObstacle, and last the spacing between neighbours. All caches the result, or one
 * plain level when Load fails, until Reset clears it.
 */
#include "content/extreme/ExtremeLevelCatalog.h"

#include <cmath>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

std::optional<std::vector<ExtremeLevelSpec>>& Cache() {
  static std::optional<std::vector<ExtremeLevelSpec>> cache;
  return cache;
}

constexpr auto kMust = JsonFields::kRequired;

constexpr std::pair<ExtremeObstacle::Type, std::string_view> kObstacleTypes[] = {
    {ExtremeObstacle::Type::Hurdle, "hurdle"}, {ExtremeObstacle::Type::Jump, "jump"}};
constexpr std::pair<ExtremeObstacle::Over, std::string_view> kJumpOver[] = {
    {ExtremeObstacle::Over::Wall, "wall"}, {ExtremeObstacle::Over::Pit, "pit"}};

// The z range comes from the level's length: at 500 m the finish stands at 430, so an obstacle may
// lie from 30 to 390.
void ReadObstacle(JsonFields& f, const ExtremeLevelSpec& level, ExtremeObstacle& o) {
  f.Choice("type", o.type, kObstacleTypes, kMust).Number("z", o.z, 30, level.finishZ() - 40, kMust);
  // The branch below depends on the type, so nothing more is read once a field has failed.
  if (!f.ok()) return;
  if (o.type == ExtremeObstacle::Type::Hurdle) {
    float half = level.width / 2;
    // gapWidth is read before gap because it sets gap's limits, which keep the whole opening on
    // the road. With width 20 and gapWidth 6, gap may run from -7 to 7.
    f.Number("gapWidth", o.gapWidth, 2, level.width)
        .Number("gap", o.gap, -half + o.gapWidth / 2, half - o.gapWidth / 2, kMust);
  } else {
    f.Choice("over", o.over, kJumpOver);
  }
}

void ReadLevel(JsonFields& f, ExtremeLevelSpec& l) {
  f.Text("name", l.name, kMust)
      .Enum("environment", l.environment, kMust)
      .Int("enemyCount", l.enemyCount, 0, 20, kMust)
      .Int("levelReward", l.levelReward, 0, 100000, kMust)
      .Number("speed", l.speed, 5, 40, kMust)
      .Number("slope", l.slope, 0, 20, kMust)
      .Number("width", l.width, 8, 60, kMust)
      .Number("length", l.length, 200, 3000, kMust);
  // Captures the level by reference, so width and length must be read before the list; otherwise
  // obstacles would be checked against the defaults.
  auto read = [&l](JsonFields& of, ExtremeObstacle& o) { ReadObstacle(of, l, o); };
  f.List("obstacles", l.obstacles, 1000, read, kMust);
  float lastZ = 0;
  for (size_t i = 0; f.ok() && i < l.obstacles.size(); ++i) {
    const ExtremeObstacle& o = l.obstacles[i];
    // A jump needs its wall or pit behind it clear of the next thing.
    if (o.z < lastZ + 30)
      f.Fail("obstacles[" + std::to_string(i) + "].z",
             "expected at least 30 m after the one before");
    // A jump reserves the ground up to the far edge of its pit, whether it has a wall or a pit.
    // After a jump at 100 the next obstacle must be at 147 or later, after a hurdle at 100 at 130.
    // Obstacles listed out of z order fail the same check.
    lastZ = o.z + (o.type == ExtremeObstacle::Type::Jump ? ExtremeLevelSpec::kPitTo : 0);
  }
}

}  // namespace

std::string ExtremeLevelCatalog::DefaultPath() {
  return ContentFolder() + "/data/extreme_levels.json";
}

bool ExtremeLevelCatalog::Load(const std::string& path, std::vector<ExtremeLevelSpec>& out,
                               std::string& error) {
  return LoadJsonList<ExtremeLevelSpec>(path, "levels", &ReadLevel, out, error);
}

const std::vector<ExtremeLevelSpec>& ExtremeLevelCatalog::All() {
  auto& cache = Cache();
  if (!cache) {
    std::vector<ExtremeLevelSpec> list;
    std::string error;
    if (!Load(DefaultPath(), list, error)) {
      engine::Log::Error("Extreme levels: " + error + "; riding one plain course");
      // Only the name is set; the rest are the struct's defaults, which give a 500 m course with
      // three enemies and no obstacles.
      ExtremeLevelSpec plain;
      plain.name = "Plain Drop";
      list = {plain};
    }
    cache = std::move(list);
  }
  return *cache;
}

// References returned by All before this call become invalid, as the list they point to is
// destroyed.
void ExtremeLevelCatalog::Reset() {
  Cache().reset();
}

}  // namespace content
