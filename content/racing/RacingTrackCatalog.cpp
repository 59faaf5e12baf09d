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

// Within 5000 m either way, at least four of them.
void ReadPoints(JsonFields& f, const char* key, std::vector<engine::Vector2>& out) {
  if (!f.ok()) return;
  const JsonFields::Json& j = f.object();
  if (!j.contains(key) || !j[key].is_array() || j[key].size() < 4) {
    f.Fail(key, "expected a list of at least four [x, z] points");
    return;
  }
  for (size_t i = 0; i < j[key].size(); ++i) {
    const JsonFields::Json& p = j[key][i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
        std::fabs(p[0].get<double>()) > 5000 || std::fabs(p[1].get<double>()) > 5000) {
      f.Fail(key, "point " + std::to_string(i) + ": expected [x, z] within 5000 m");
      return;
    }
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
}

// A track card states everything; only its AI tuning may be left out.
void ReadTrack(JsonFields& f, RacingTrack& t) {
  constexpr auto must = JsonFields::kRequired;
  f.Name("name", t.name, must)
      .Enum("environment", t.environment, must)
      .Int("laps", t.laps, 1, 20, must)
      .Enum("type", t.type, must)
      .Enum("difficulty", t.difficulty, must)
      .Int("opponents", t.opponents, 0, 7, must)
      .Int("reward", t.reward, 0, 1000000, must)
      .Int("price", t.price, 0, 1000000, must)
      .Number("length", t.length, 50, 20000, must)
      .Number("roadWidth", t.roadWidth, 4, 30, must)
      .Int("checkpoints", t.checkpoints, 1, 50, must);
  ReadPoints(f, "points", t.points);
  f.Object("custom", [&t](JsonFields& c) {
    RaceAITuning& r = t.custom;
    c.Number("topSpeed", r.topSpeed, 5, 80, must)
        .Number("cornerGrip", r.cornerGrip, 0.5f, 10, must)
        .Number("braking", r.braking, 0.5f, 10, must)
        .Number("reaction", r.reaction, 0.02f, 2, must)
        .Number("startDelay", r.startDelay, 0, 5, must)
        .Number("catchUp", r.catchUp, 0, 0.5f, must);
  });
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
