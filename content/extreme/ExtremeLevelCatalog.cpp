/*
 * Loads the extreme levels from JSON, checks their values against ranges and keeps the list until
 * Reset. All reads on first use through Load, which hands ReadLevel to the shared list reader;
 * ReadLevel in turn calls ReadObstacle for the obstacles. Both go through Fields, which remembers
 * the first bad value and its path. A level's width and length must be read before its obstacles,
 * because their limits are worked out from them. If loading fails, All logs the reason and keeps a
 * single level made of the spec's defaults.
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

// One cache for both All and Reset, constructed on first use.
std::optional<std::vector<ExtremeLevelSpec>>& Cache() {
  static std::optional<std::vector<ExtremeLevelSpec>> cache;
  return cache;
}

// The fields of one object, each checked as it is read; the first bad one
// is remembered with its path ("levels[3].obstacles[1].gap").
struct Fields {
  // A reference, so the JSON object must outlive this reader.
  const Json& j;
  std::string where;
  std::string error;

  // Returns false so that a check can fail and report in one statement. A later message doesn't
  // replace the first.
  bool Bad(const char* key, const std::string& what) {
    if (error.empty()) error = where + "." + key + ": " + what;
    return false;
  }
  // Limits are inclusive. With `required` false, an absent key succeeds and `out` keeps its
  // default; a value that is present is still checked.
  bool Num(const char* key, float& out, float lo, float hi, bool required = true) {
    if (!j.contains(key)) return required ? Bad(key, "missing") : true;
    const Json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
        v.get<double>() > hi)
      return Bad(key, "expected a number from " + std::to_string(static_cast<int>(lo)) + " to " +
                          std::to_string(static_cast<int>(hi)));
    out = v.get<float>();
    return true;
  }
  // Goes through float, which holds whole numbers exactly up to 16777216, far above the largest
  // limit used here, 100000.
  bool Int(const char* key, int& out, int lo, int hi) {
    float f = 0;
    if (!Num(key, f, static_cast<float>(lo), static_cast<float>(hi))) return false;
    if (f != std::floor(f)) return Bad(key, "expected a whole number");
    out = static_cast<int>(f);
    return true;
  }
  bool Word(const char* key, std::string& out) {
    if (!j.contains(key) || !j[key].is_string()) return Bad(key, "expected a string");
    out = j[key].get<std::string>();
    return true;
  }
};

// `level` needs its width and length already set, though its obstacle list may still be
// incomplete.
bool ReadObstacle(const Json& j, const std::string& where, const ExtremeLevelSpec& level,
                  ExtremeObstacle& o, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  Fields f{j, where, {}};
  std::string type;
  // Leaves 30 m clear after the start and 40 m before the finish.
  bool ok = f.Word("type", type) && f.Num("z", o.z, 30, level.finishZ() - 40);
  if (ok && type == "hurdle") {
    o.type = ExtremeObstacle::Type::Hurdle;
    float half = level.width / 2;
    // gapWidth comes first because the limits of `gap` use it: on a 20 m road with a 4 m gap, the
    // middle may lie from -8 to 8, which keeps the whole opening on the road.
    ok = f.Num("gapWidth", o.gapWidth, 2, level.width, false) &&
         f.Num("gap", o.gap, -half + o.gapWidth / 2, half - o.gapWidth / 2);
  } else if (ok && type == "jump") {
    o.type = ExtremeObstacle::Type::Jump;
    std::string over = "wall";
    // Without "over", the jump counts as one over a wall.
    if (j.contains("over")) ok = f.Word("over", over);
    if (ok && over == "pit")
      o.over = ExtremeObstacle::Over::Pit;
    else if (ok && over != "wall")
      ok = f.Bad("over", "expected wall or pit");
  } else if (ok) {
    ok = f.Bad("type", "expected hurdle or jump");
  }
  if (!ok) error = f.error;
  return ok;
}

bool ReadLevel(const Json& j, const std::string& where, ExtremeLevelSpec& l, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  Fields f{j, where, {}};
  std::string env;
  // The listed fields are required, and the chain stops at the first bad one.
  bool ok = f.Word("name", l.name) && f.Word("environment", env) &&
            f.Int("enemyCount", l.enemyCount, 0, 20) &&
            f.Int("levelReward", l.levelReward, 0, 100000) && f.Num("speed", l.speed, 5, 40) &&
            f.Num("slope", l.slope, 0, 20) && f.Num("width", l.width, 8, 60) &&
            f.Num("length", l.length, 200, 3000);
  if (ok) {
    if (env == "MOUNTAINS")
      l.environment = EnvironmentEnum::MOUNTAINS;
    else if (env == "SUNNY")
      l.environment = EnvironmentEnum::SUNNY;
    else if (env == "DESSERT")
      l.environment = EnvironmentEnum::DESSERT;
    else if (env == "CITY")
      l.environment = EnvironmentEnum::CITY;
    else
      ok = f.Bad("environment", "expected MOUNTAINS, SUNNY, DESSERT or CITY");
  }
  if (!ok) {
    error = f.error;
    return false;
  }
  // The list has to be present but may be empty, which gives an open road.
  if (!j.contains("obstacles") || !j["obstacles"].is_array()) {
    error = where + ".obstacles: expected a list";
    return false;
  }
  const Json& list = j["obstacles"];
  float lastZ = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = where + ".obstacles[" + std::to_string(i) + "]";
    ExtremeObstacle o;
    if (!ReadObstacle(list[i], at, l, o, error)) return false;
    // A jump needs its wall or pit behind it clear of the next thing.
    if (o.z < lastZ + 30) {
      error = at + ".z: expected at least 30 m after the one before";
      return false;
    }
    // The 30 m are counted from the end of a jump's pit, or from a hurdle itself: after a hurdle
    // at 100 the next obstacle may stand at 130, after a jump kPitTo further. This applies to
    // jumps over walls too. It also forces rising order, which the course builder relies on.
    lastZ = o.z + (o.type == ExtremeObstacle::Type::Jump ? ExtremeLevelSpec::kPitTo : 0);
    l.obstacles.push_back(o);
  }
  return true;
}

}  // namespace

std::string ExtremeLevelCatalog::DefaultPath() {
  return ContentFolder() + "/data/extreme_levels.json";
}

bool ExtremeLevelCatalog::Load(const std::string& path, std::vector<ExtremeLevelSpec>& out,
                               std::string& error) {
  // The shared reader refuses an empty list, so a successful load yields at least one level.
  return LoadJsonList<ExtremeLevelSpec>(path, "levels", &ReadLevel, out, error);
}

// The list has at least one level, whichever way it was filled. References to it end with Reset.
const std::vector<ExtremeLevelSpec>& ExtremeLevelCatalog::All() {
  auto& cache = Cache();
  if (!cache) {
    std::vector<ExtremeLevelSpec> list;
    std::string error;
    if (!Load(DefaultPath(), list, error)) {
      engine::Log::Error("Extreme levels: " + error + "; riding one plain course");
      ExtremeLevelSpec plain;
      plain.name = "Plain Drop";
      list = {plain};
    }
    cache = std::move(list);
  }
  return *cache;
}

// Drops the list, so the next All reads the file again.
void ExtremeLevelCatalog::Reset() {
  Cache().reset();
}

}  // namespace content
