#include "content/levels/LevelLoader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/levels/LevelTimes.h"
#include "content/levels/TrackTriggers.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// Reads the fields of one JSON object; the first bad one stops the reading
// and is kept, named by its path, in `error`.
class Fields {
 public:
  Fields(const Json& object, std::string where) : o_(object), where_(std::move(where)) {}

  Fields& Int(const char* key, int& out, int min, int max) {
    if (Skip(key)) return *this;
    const Json& v = o_[key];
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
      return Fail(key, "expected a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max));
    out = v.get<int>();
    return *this;
  }
  Fields& Float(const char* key, float& out, float min, float max) {
    if (Skip(key)) return *this;
    const Json& v = o_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
        v.get<double>() > max)
      return Fail(key, "expected a number from " + Num(min) + " to " + Num(max));
    out = v.get<float>();
    return *this;
  }
  Fields& Bool(const char* key, bool& out) {
    if (Skip(key)) return *this;
    if (!o_[key].is_boolean()) return Fail(key, "expected true or false");
    out = o_[key].get<bool>();
    return *this;
  }
  Fields& Text(const char* key, std::string& out, size_t maxLength = 2000) {
    if (Skip(key)) return *this;
    if (!o_[key].is_string() || o_[key].get<std::string>().size() > maxLength)
      return Fail(key, "expected a text of at most " + std::to_string(maxLength) + " characters");
    out = o_[key].get<std::string>();
    return *this;
  }
  Fields& Vector(const char* key, engine::Vector3& out, float limit) {
    if (Skip(key)) return *this;
    const Json& v = o_[key];
    bool ok = v.is_array() && v.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i)
      ok = v[i].is_number() && std::isfinite(v[i].get<double>()) &&
           std::fabs(v[i].get<double>()) <= limit;
    if (!ok) return Fail(key, "expected [x, y, z] within " + Num(limit));
    out = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return *this;
  }
  template <class E>
  Fields& Choice(const char* key, E& out, const std::map<std::string, E>& names) {
    if (Skip(key)) return *this;
    auto it = o_[key].is_string() ? names.find(o_[key].get<std::string>()) : names.end();
    if (it == names.end()) {
      std::string list;
      for (const auto& [name, value] : names)
        list += (list.empty() ? "" : ", ") + name;
      return Fail(key, "expected one of " + list);
    }
    out = it->second;
    return *this;
  }
  // Every element of the list `key` through `read`, as "key[i]".
  template <class T, class Read>
  Fields& List(const char* key, std::vector<T>& out, size_t maxCount, Read read) {
    if (Skip(key)) return *this;
    const Json& v = o_[key];
    if (!v.is_array() || v.size() > maxCount)
      return Fail(key, "expected a list of at most " + std::to_string(maxCount));
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      std::string where = where_ + "." + key + "[" + std::to_string(i) + "]";
      if (!v[i].is_object()) {
        error_ = where + ": expected an object";
        break;
      }
      Fields inner(v[i], where);
      T item;
      read(inner, item);
      if (!inner.ok())
        error_ = inner.error_;
      else
        out.push_back(item);
    }
    return *this;
  }
  Fields& Required(const char* key) {
    if (ok() && !o_.contains(key)) Fail(key, "missing");
    return *this;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  bool Skip(const char* key) const { return !ok() || !o_.contains(key); }
  Fields& Fail(const char* key, const std::string& what) {
    error_ = where_ + "." + key + ": " + what;
    return *this;
  }
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const Json& o_;
  std::string where_;
  std::string error_;
};

using Type = TrackPiece::Type;

const std::map<std::string, Type>& PieceTypes() {
  static const std::map<std::string, Type> types = {
      {"straight", Type::Straight}, {"slope", Type::Slope},     {"kicker", Type::Kicker},
      {"gap", Type::Gap},           {"rollers", Type::Rollers}, {"turn", Type::Turn},
      {"bridge", Type::Bridge},     {"stairs", Type::Stairs},   {"drop", Type::Drop}};
  return types;
}

void ReadPiece(Fields& f, TrackPiece& p) {
  f.Required("type").Choice("type", p.type, PieceTypes());
  if (p.type == Type::Bridge) p.width = 1.4f;
  f.Float("length", p.length, 0.5f, 500)
      .Float("width", p.width, 0.6f, 40)
      .Float("rise", p.rise, -60, 60)
      .Float("height", p.height, 0, 20)
      .Float("table", p.table, 0, 50)
      .Float("landing", p.landing, 1, 60)
      .Int("count", p.count, 1, 60)
      .Float("radius", p.radius, 4, 500)
      .Float("angle", p.angle, -360, 360)
      .Float("bank", p.bank, -45, 45)
      .Float("speed", p.speed, 0, 120);
}

void ReadPlacement(Fields& f, TrackPlacement& t) {
  f.Required("kind")
      .Text("kind", t.kind, 40)
      .Required("piece")
      .Int("piece", t.piece, 0, 10000)
      .Float("along", t.along, -1000, 1000)
      .Float("side", t.side, -100, 100)
      .Float("up", t.up, -100, 100)
      .Vector("size", t.size, 500);
}

void ReadWaypoint(Fields& f, LevelWaypoint& w) {
  f.Required("position")
      .Vector("position", w.position, 100000)
      .Float("speed", w.speed, 0, 120)
      .Bool("flip", w.flip);
}

bool ReadLevel(const Json& j, const std::string& where, LevelRecord& l, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  Fields f(j, where);
  Gameplay_Level_Props& v = l.values;
  const int big = 1000000;
  f.Required("name")
      .Text("name", l.name, 80)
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
      .Float("referenceTime", v.referenceTime, 0, 24 * 3600)
      .Bool("isRain", v.isRain)
      .Bool("isWind", v.isWind)
      .Bool("isThunderStorm", v.isThunderStorm)
      .Vector("start", l.start, 10000)
      .Float("startYaw", l.startYaw, -360, 360)
      .Required("pieces")
      .List("pieces", l.pieces, 400, ReadPiece)
      .List("triggers", l.triggers, 400, ReadPlacement)
      .List("props", l.props, 400, ReadPlacement)
      .List("waypoints", l.waypoints, 2000, ReadWaypoint);
  for (size_t i = 0; f.ok() && i < l.pieces.size(); ++i)
    if (l.pieces[i].type == Type::Turn && std::fabs(l.pieces[i].angle) < 5) {
      error = where + ".pieces[" + std::to_string(i) + "].angle: a turn turns 5 degrees at least";
      return false;
    }
  if (f.ok() && l.pieces.empty()) {
    error = where + ".pieces: expected at least one piece";
    return false;
  }
  for (size_t i = 0; f.ok() && i < l.triggers.size() + l.props.size(); ++i) {
    bool trigger = i < l.triggers.size();
    const TrackPlacement& p = trigger ? l.triggers[i] : l.props[i - l.triggers.size()];
    size_t n = trigger ? i : i - l.triggers.size();
    std::string at = where + (trigger ? ".triggers[" : ".props[") + std::to_string(n) + "]";
    if (p.piece >= static_cast<int>(l.pieces.size())) {
      error = at + ".piece: no piece " + std::to_string(p.piece) + " in this level";
      return false;
    }
    // A misspelt kind would build a volume that nothing reacts to.
    if (!(trigger ? IsTriggerKind(p.kind) : IsPropKind(p.kind))) {
      error = at + ".kind: no " + (trigger ? "trigger" : "prop") + " called \"" + p.kind + "\"";
      return false;
    }
  }
  if (!f.ok()) error = f.error();
  return f.ok();
}

std::map<std::string, std::vector<LevelRecord>>& Cache() {
  static std::map<std::string, std::vector<LevelRecord>> cache;
  return cache;
}

}  // namespace

std::string LevelLoader::PathOf(const std::string& name) {
  // The installed copy beside an installed game, the source tree otherwise.
  return ContentFolder() + "/data/levels/" + name + ".json";
}

bool LevelLoader::Load(const std::string& path, std::vector<LevelRecord>& out, std::string& error,
                       std::vector<std::string>* skipped) {
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    error = readError;
    return false;
  }
  std::string file = path.substr(path.find_last_of('/') + 1);
  if (!doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array()) {
    error = file + ": levels: expected a list of levels";
    return false;
  }
  out.clear();
  const Json& levels = (*doc)["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string where = file + ": levels[" + std::to_string(i) + "]";
    if (levels[i].is_object() && levels[i].contains("name") && levels[i]["name"].is_string())
      where += " \"" + levels[i]["name"].get<std::string>() + "\"";
    LevelRecord level;
    std::string why;
    if (ReadLevel(levels[i], where, level, why)) {
      out.push_back(std::move(level));
      continue;
    }
    engine::Log::Warning("Level unavailable: " + why);
    if (skipped) skipped->push_back(why);
    // Its place is kept, under its own name where that can be read.
    LevelRecord placeholder;
    const Json& l = levels[i];
    placeholder.name = l.is_object() && l.contains("name") && l["name"].is_string() &&
                               l["name"].get<std::string>().size() <= 80
                           ? l["name"].get<std::string>()
                           : "Level " + std::to_string(out.size() + 1);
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
  if (!Load(PathOf(name), levels, error)) engine::Log::Warning("No levels: " + error);
  // The generated levels follow the hand-made introduction, when there are any.
  std::vector<LevelRecord> more;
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
  return Cache()[name] = std::move(levels);
}

void LevelLoader::Reset() {
  Cache().clear();
  LevelTimes::Reset();
}

}  // namespace content
