/*
 * Turns the JSON level files into lists of LevelRecord and keeps each finished set in a cache
 * shared by the whole process. Set() answers from that cache; on a miss it calls Load() for the
 * set's own file and again for its generated companion, joins the two and fills in missing
 * reference times. Load() passes each array entry to ReadLevel, which reads the nested lists
 * through the smaller readers and then checks them against each other. An entry that fails leaves
 * a placeholder, because a level is known by its index.
 */
#include "content/levels/LevelLoader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonFields.h"
#include "content/levels/LevelTimes.h"
#include "content/levels/TrackTriggers.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

constexpr auto kMust = JsonFields::kRequired;

using Type = TrackPiece::Type;

// The words a file may use for each type. Each word is paired with its value, so the order here is
// free.
constexpr std::pair<Type, std::string_view> kPieceTypes[] = {
    {Type::Straight, "straight"}, {Type::Slope, "slope"},     {Type::Kicker, "kicker"},
    {Type::Gap, "gap"},           {Type::Rollers, "rollers"}, {Type::Turn, "turn"},
    {Type::Bridge, "bridge"},     {Type::Stairs, "stairs"},   {Type::Drop, "drop"}};

void ReadPiece(JsonFields& f, TrackPiece& p) {
  f.Choice("type", p.type, kPieceTypes, kMust);
  // The type has to be read before this line, and the width after it: a bridge that states no
  // width gets 1.4, while one that states 3 gets 3.
  if (p.type == Type::Bridge) p.width = 1.4f;
  f.Number("length", p.length, 0.5f, 500)
      .Number("width", p.width, 0.6f, 40)
      .Number("rise", p.rise, -60, 60)
      .Number("height", p.height, 0, 20)
      .Number("table", p.table, 0, 50)
      .Number("landing", p.landing, 1, 60)
      .Int("count", p.count, 1, 60)
      .Number("radius", p.radius, 4, 500)
      .Number("angle", p.angle, -360, 360)
      .Number("bank", p.bank, -45, 45)
      .Number("speed", p.speed, 0, 120);
}

// The piece number is only bounded roughly here, since this reader does not know how many pieces
// the level has. ReadLevel compares it with the real count afterwards.
void ReadPlacement(JsonFields& f, TrackPlacement& t) {
  f.Text("kind", t.kind, kMust, 40)
      .Int("piece", t.piece, 0, 10000, kMust)
      .Number("along", t.along, -1000, 1000)
      .Number("side", t.side, -100, 100)
      .Number("up", t.up, -100, 100)
      .Vector("size", t.size, -500, 500);
}

void ReadWaypoint(JsonFields& f, LevelWaypoint& w) {
  f.Vector("position", w.position, -100000, 100000, kMust)
      .Number("speed", w.speed, 0, 120)
      .Bool("flip", w.flip);
}

// The counters, rewards and switches are optional; a level names itself and
// lays at least one piece.
void ReadLevel(JsonFields& f, LevelRecord& l) {
  // Keys are matched exactly as spelled below, "isObjecttiveIncluded" included, so changing one
  // here means changing the data files with it.
  Gameplay_Level_Props& v = l.values;
  const int big = 1000000;
  f.Text("name", l.name, kMust, 80)
      .Int("winReward", v.winReward, 0, big)
      .Int("loseReward", v.loseReward, 0, big)
      .Bool("isKillingIncluded", v.isKillingIncluded)
      .Int("targetsToKill", v.targetsToKill, 0, big)
      .Int("perKillReward", v.perKillReward, 0, big)
      .Bool("isObjecttiveIncluded", v.isObjecttiveIncluded)
      .Int("totalObjectives", v.totalObjectives, 0, big)
      .Int("perObjectiveReward", v.perObjectiveReward, 0, big)
      .Bool("isTimeBased", v.isTimeBased)
      .Int("timeInSeconds", v.timeInSeconds, 0, 24 * 3600)
      .Int("timeReward", v.timeReward, 0, big)
      .Bool("failOnTimeUp", v.failOnTimeUp)
      .Bool("showInstruction", v.showInstruction)
      .Text("levelInstruction", v.levelInstruction)
      .Number("referenceTime", v.referenceTime, 0, 24 * 3600)
      .Bool("isRain", v.isRain)
      .Bool("isWind", v.isWind)
      .Bool("isThunderStorm", v.isThunderStorm)
      .Vector("start", l.start, -10000, 10000)
      .Number("startYaw", l.startYaw, -360, 360)
      .List("pieces", l.pieces, 400, ReadPiece, kMust)
      .List("triggers", l.triggers, 400, ReadPlacement)
      .List("props", l.props, 400, ReadPlacement)
      .List("waypoints", l.waypoints, 2000, ReadWaypoint);
  // The sign of the angle gives the direction, so its size is what counts: -4 is refused and -5
  // passes. The f.ok() in each loop condition ends the checks at the first fault, and that one is
  // reported.
  for (size_t i = 0; f.ok() && i < l.pieces.size(); ++i)
    if (l.pieces[i].type == Type::Turn && std::fabs(l.pieces[i].angle) < 5)
      f.Fail("pieces[" + std::to_string(i) + "].angle", "a turn turns 5 degrees at least");
  if (f.ok() && l.pieces.empty()) f.Fail("pieces", "expected at least one piece");
  // One index runs over both lists, triggers first. With 3 triggers and 2 props, i = 3 is
  // props[0], and n restores that local number for the message.
  for (size_t i = 0; f.ok() && i < l.triggers.size() + l.props.size(); ++i) {
    bool trigger = i < l.triggers.size();
    const TrackPlacement& p = trigger ? l.triggers[i] : l.props[i - l.triggers.size()];
    size_t n = trigger ? i : i - l.triggers.size();
    std::string at = (trigger ? "triggers[" : "props[") + std::to_string(n) + "]";
    // ReadPlacement has already refused negative numbers, so only the upper end is tested. In a
    // level of 4 pieces, 3 is the last valid number.
    if (p.piece >= static_cast<int>(l.pieces.size()))
      f.Fail(at + ".piece", "no piece " + std::to_string(p.piece) + " in this level");
    // A misspelt kind would build a volume that nothing reacts to.
    else if (!(trigger ? IsTriggerKind(p.kind) : IsPropKind(p.kind)))
      f.Fail(at + ".kind",
             std::string("no ") + (trigger ? "trigger" : "prop") + " called \"" + p.kind + "\"");
  }
}

// Map entries do not move when others are added, so a reference handed out by Set() survives the
// loading of further sets.
std::map<std::string, std::vector<LevelRecord>>& Cache() {
  static std::map<std::string, std::vector<LevelRecord>> cache;
  return cache;
}

}  // namespace

std::string LevelLoader::PathOf(const std::string& name) {
  // The installed copy beside an installed game, the source tree otherwise.
  return ContentFolder() + "/data/levels/" + name + ".json";
}

// On false, `out` is left as it was. On true it holds exactly one record per array entry, even if
// every one of them is unavailable.
bool LevelLoader::Load(const std::string& path, std::vector<LevelRecord>& out, std::string& error,
                       std::vector<std::string>* skipped) {
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    error = readError;
    return false;
  }
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, which keeps the whole
  // path as the file name.
  std::string file = path.substr(path.find_last_of('/') + 1);
  if (!doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array()) {
    error = file + ": levels: expected a list of levels";
    return false;
  }
  out.clear();
  const Json& levels = (*doc)["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string where = file + ": " + EntryPath("levels", i, levels[i]);
    LevelRecord level;
    std::string why;
    if (JsonFields::ReadEntry(levels[i], where, level, &ReadLevel, why)) {
      out.push_back(std::move(level));
      continue;
    }
    engine::Log::Warning("Level unavailable: " + why);
    if (skipped) skipped->push_back(why);
    // Its place is kept, under its own name where that can be read.
    LevelRecord placeholder;
    const Json& l = levels[i];
    // The tests run from left to right, and the key is looked up only once it is known to exist.
    // The limit of 80 matches the one in ReadLevel. Failing that, the name comes from the place in
    // this file: `out` has one record for each earlier entry, so the third becomes "Level 3".
    placeholder.name = l.is_object() && l.contains("name") && l["name"].is_string() &&
                               l["name"].get<std::string>().size() <= 80
                           ? l["name"].get<std::string>()
                           : "Level " + std::to_string(out.size() + 1);
    // A non-empty reason is what marks the record as unusable; Set() tests for it before giving
    // out a reference time.
    placeholder.unavailable = why;
    out.push_back(std::move(placeholder));
  }
  return true;
}

const std::vector<LevelRecord>& LevelLoader::Set(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  std::vector<LevelRecord> levels;
  std::string error;
  // A failed read is not fatal. The set goes on with no hand-made levels, and the result is
  // cached, so the file is not tried again until Reset().
  if (!Load(PathOf(name), levels, error)) engine::Log::Warning("No levels: " + error);
  // The generated levels follow the hand-made introduction, when there are any.
  std::vector<LevelRecord> more;
  // The suffix has to agree with LevelGenerator::GeneratedName. A set may have no such file, so
  // its absence is passed over without a warning.
  std::string generated = PathOf(name + "_generated");
  if (std::filesystem::exists(generated)) {
    if (Load(generated, more, error))
      levels.insert(levels.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
    else
      engine::Log::Warning("No generated levels: " + error);
  }
  // The medals need a time to measure against: the table gives one to each
  // level that states none.
  for (LevelRecord& level : levels)
    if (level.unavailable.empty() && level.values.referenceTime <= 0)
      level.values.referenceTime = LevelTimes::Of(name, level.name);
  // The assignment yields the vector inside the map, so the returned reference is to the cached
  // copy and not to the local one.
  return Cache()[name] = std::move(levels);
}

// Cached records carry times taken from LevelTimes, so both are dropped together. References
// obtained from Set() before this call are no longer valid.
void LevelLoader::Reset() {
  Cache().clear();
  LevelTimes::Reset();
}

}  // namespace content
