/*
 * Turns a JSON list of racing tracks into checked RacingTrack values and keeps one shared list of
 * them. All() fills that list on its first call and returns it until Reset() drops it, while
 * Load() reads a given path without touching it. Each entry goes through ReadTrack, which pulls
 * values out through Fields; the first value that fails ends the read and supplies the error text.
 * When the default file can't be loaded, the list holds just the built-in oval.
 */
#include "content/racing/RacingTrackCatalog.h"

#include <cmath>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// An empty optional means not loaded yet, which keeps that state apart from a loaded list that has
// no tracks.
std::optional<std::vector<RacingTrack>>& Cache() {
  static std::optional<std::vector<RacingTrack>> cache;
  return cache;
}

// Reads the fields of one object, stopping at the first bad one with its
// path ("tracks[2].laps: expected a whole number from 1 to 20").
class Fields {
 public:
  // `j` is kept by reference, so the JSON object must outlive this reader.
  Fields(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}

  bool Int(const char* key, int& out, int lo, int hi) {
    // The key is looked up first because operator[] on a const JSON object must not be given a
    // missing key.
    if (!j_.contains(key)) return Fail(key, "missing");
    const Json& v = j_[key];
    // The range test runs on the wide value before narrowing, so 4294967297 is refused instead of
    // wrapping to 1. A number written as 3.0 is refused too, since JSON holds it as a float.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return Fail(
          key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v.get<int>();
    return true;
  }
  bool Number(const char* key, float& out, float lo, float hi, bool required = true) {
    // An absent optional value counts as success and leaves `out` at whatever the caller had in
    // it.
    if (!j_.contains(key)) return required ? Fail(key, "missing") : true;
    const Json& v = j_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
        v.get<double>() > hi)
      return Fail(key, "expected a number from " + Short(lo) + " to " + Short(hi));
    out = v.get<float>();
    return true;
  }
  bool Text(const char* key, std::string& out) {
    if (!j_.contains(key) || !j_[key].is_string() || j_[key].get<std::string>().empty())
      return Fail(key, "expected a name");
    out = j_[key].get<std::string>();
    return true;
  }
  template <class E>
  bool Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    std::string s;
    if (!Text(key, s)) return false;
    std::string all;
    for (const auto& [name, value] : names) {
      if (s == name) {
        out = value;
        return true;
      }
      // Names that didn't match are gathered on the way, so a failed search ends with the full
      // list for its message.
      all += (all.empty() ? "" : ", ") + std::string(name);
    }
    return Fail(key, "expected one of " + all);
  }
  // Points are appended without clearing `out`, so it should come in empty; after a failure it
  // still holds the points before the bad one.
  bool Points(const char* key, std::vector<engine::Vector2>& out) {
    if (!j_.contains(key) || !j_[key].is_array() || j_[key].size() < 4)
      return Fail(key, "expected a list of at least four [x, z] points");
    for (size_t i = 0; i < j_[key].size(); ++i) {
      const Json& p = j_[key][i];
      // The order matters: the size is checked before p[0] and p[1] are touched, and the type
      // before get(), which throws on a non-number.
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
          std::fabs(p[0].get<double>()) > 5000 || std::fabs(p[1].get<double>()) > 5000)
        return Fail(key, "point " + std::to_string(i) + ": expected [x, z] within 5000 m");
      out.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return true;
  }
  const std::string& error() const { return error_; }
  const std::string& where() const { return where_; }

 private:
  // to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". For 20000 the
  // trimming stops at the point, which is then dropped, so the number's own zeros stay.
  static std::string Short(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  bool Fail(const char* key, const std::string& what) {
    error_ = where_ + "." + key + ": " + what;
    return false;
  }
  const Json& j_;
  std::string where_;
  std::string error_;
};

bool ReadTrack(const Json& j, const std::string& where, RacingTrack& t, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  Fields f(j, where);
  // The && chain reads in this order and stops at the first failure, with the earlier fields
  // already written to `t`.
  bool ok = f.Text("name", t.name) &&
            f.Enum<EnvironmentEnum>("environment", t.environment,
                                    {{"MOUNTAINS", EnvironmentEnum::MOUNTAINS},
                                     {"SUNNY", EnvironmentEnum::SUNNY},
                                     {"DESSERT", EnvironmentEnum::DESSERT},
                                     {"CITY", EnvironmentEnum::CITY}}) &&
            f.Int("laps", t.laps, 1, 20) &&
            f.Enum<RaceType>("type", t.type,
                             {{"Circuit", RaceType::Circuit},
                              {"LapKnockout", RaceType::LapKnockout},
                              {"TimeTrial", RaceType::TimeTrial},
                              {"SpeedTrap", RaceType::SpeedTrap},
                              {"Checkpoints", RaceType::Checkpoints},
                              {"Elimination", RaceType::Elimination},
                              {"Drift", RaceType::Drift}}) &&
            f.Enum<AIDifficulty>("difficulty", t.difficulty,
                                 {{"Custom", AIDifficulty::Custom},
                                  {"Easy", AIDifficulty::Easy},
                                  {"Meduim", AIDifficulty::Meduim},
                                  {"Hard", AIDifficulty::Hard}}) &&
            f.Int("opponents", t.opponents, 0, 7) && f.Int("reward", t.reward, 0, 1000000) &&
            f.Int("price", t.price, 0, 1000000) && f.Number("length", t.length, 50, 20000) &&
            f.Number("roadWidth", t.roadWidth, 4, 30) &&
            f.Int("checkpoints", t.checkpoints, 1, 50) && f.Points("points", t.points);
  // The block may be left out whatever the difficulty, and `t.custom` then keeps its defaults.
  // Once present, it must give all six values.
  if (ok && j.contains("custom")) {
    if (!j["custom"].is_object()) {
      error = where + ".custom: expected an object";
      return false;
    }
    Fields c(j["custom"], where + ".custom");
    RaceAITuning& r = t.custom;
    ok = c.Number("topSpeed", r.topSpeed, 5, 80) &&
         c.Number("cornerGrip", r.cornerGrip, 0.5f, 10) &&
         c.Number("braking", r.braking, 0.5f, 10) && c.Number("reaction", r.reaction, 0.02f, 2) &&
         c.Number("startDelay", r.startDelay, 0, 5) && c.Number("catchUp", r.catchUp, 0, 0.5f);
    if (!ok) error = c.error();
    return ok;
  }
  if (!ok) error = f.error();
  return ok;
}

}  // namespace

std::string RacingTrackCatalog::DefaultPath() {
  return ContentFolder() + "/data/racing_tracks.json";
}

RacingTrack RacingTrackCatalog::BuiltIn() {
  RacingTrack t;
  t.name = "Practice Oval";
  t.length = 420;
  // The angle falls from pi in 30 degree steps: i = 0 gives (-50, 0), i = 3 gives (0, 80), i = 6
  // gives (50, 0). Stopping before i = 12 avoids repeating the first point, as the loop closes
  // itself.
  for (int i = 0; i < 12; ++i) {
    float a = 3.14159265f - 6.2831853f * static_cast<float>(i) / 12;
    t.points.emplace_back(std::cos(a) * 50, std::sin(a) * 80);
  }
  return t;
}

bool RacingTrackCatalog::Load(const std::string& path, std::vector<RacingTrack>& out,
                              std::string& error) {
  return LoadJsonList<RacingTrack>(path, "tracks", &ReadTrack, out, error);
}

const std::vector<RacingTrack>& RacingTrackCatalog::All() {
  auto& cache = Cache();
  if (!cache) {
    std::vector<RacingTrack> list;
    std::string error;
    if (!Load(DefaultPath(), list, error)) {
      engine::Log::Error("Racing tracks: " + error + "; racing on the built-in oval");
      list = {BuiltIn()};
    }
    // The fallback is stored as well, so a bad file is logged once and not read again until
    // Reset().
    cache = std::move(list);
  }
  return *cache;
}

// This destroys the list, so references handed out earlier by All() must not be used afterwards.
void RacingTrackCatalog::Reset() {
  Cache().reset();
}

}  // namespace content
