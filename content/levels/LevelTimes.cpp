/*
 * Looks up a level's seconds by set and name in a table parsed from JSON, and can rebuild such a
 * file by riding the levels. Lookups go through Shipped, which fills one shared cache from Load on
 * first use. Measure runs the other way: it rides each available level in a new engine, gathers
 * the times in a JSON document, writes it and clears the cache. Both directions walk
 * LevelGenerator::Plans(), so set keys agree.
 */
#include "content/levels/LevelTimes.h"

#include <cmath>
#include <memory>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelRide.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "game/services/ads/sdk/AdSimSettings.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// The optional tells "not read yet" from "read but empty", so a failed load is cached too and not
// retried on each lookup.
std::optional<LevelTimes::Table>& Cache() {
  static std::optional<LevelTimes::Table> table;
  return table;
}

// Without a slash, npos + 1 wraps to 0 and the whole path comes back.
std::string FileName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

LevelTimes::Table LevelTimes::Load(const std::string& path) {
  Table table;
  std::string error;
  std::optional<Json> doc = engine::JsonFile::Read(path, error);
  if (!doc) {
    engine::Log::Warning("No reference times, so no medals: " + error);
    return table;
  }
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans()) {
    // The plans drive the loop, so other top-level keys, such as the "note" Measure writes, are
    // never taken for sets.
    if (!doc->contains(plan.set)) continue;
    const Json& set = (*doc)[plan.set];
    if (!set.is_object()) {
      engine::Log::Warning(FileName(path) + ": " + plan.set +
                           ": expected level names with their seconds");
      continue;
    }
    for (const auto& [name, seconds] : set.items()) {
      // A time outside a day is a damaged entry: that level shows no medal.
      if (!seconds.is_number() || !(seconds.get<double>() > 0) || seconds.get<double>() > 86400) {
        engine::Log::Warning(FileName(path) + ": " + plan.set + ": " + name +
                             ": expected seconds above 0");
        continue;
      }
      table[plan.set][name] = seconds.get<float>();
    }
  }
  return table;
}

const LevelTimes::Table& LevelTimes::Shipped() {
  if (!Cache()) Cache() = Load(LevelLoader::PathOf(kFile));
  return *Cache();
}

// Zero can only mean "no time", since Load refuses entries that are not above 0.
float LevelTimes::Of(const std::string& set, const std::string& name) {
  const Table& t = Shipped();
  auto s = t.find(set);
  if (s == t.end()) return 0;
  auto l = s->second.find(name);
  return l == s->second.end() ? 0 : l->second;
}

void LevelTimes::Reset() {
  Cache().reset();
}

bool LevelTimes::Measure(const std::string& path, std::ostream& out, std::string& error) {
  // Nothing to watch: a crash takes the free revive at once, as in the proof.
  sdk::AdSimSettings::SetForTests(sdk::AdSimSettings::NoFullScreenFill());
  constexpr float kFrame = 1.0f / 60.0f;
  Json doc;
  doc["note"] =
      "The autopilot's riding time of each level in seconds, which the medals are measured "
      "against. Written by spokes --time-levels; the level proof fails when a ride strays from "
      "it.";
  bool allFinished = true;
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans()) {
    const std::vector<LevelRecord>& set = LevelLoader::Set(plan.set);
    Json times = Json::object();
    for (size_t i = 0; i < set.size(); ++i) {
      if (!set[i].unavailable.empty()) {
        out << plan.set << ' ' << i + 1 << " \"" << set[i].name << "\" unavailable\n";
        allFinished = false;
        continue;
      }
      LevelRide::FreshSession();
      auto engine = std::make_unique<engine::Engine>();
      LevelRide r = LevelRide::Ride(std::string(plan.set), static_cast<int>(i),
                                    2.0f * static_cast<float>(set[i].values.timeInSeconds),
                                    [&engine](float seconds) {
                                      // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30
                                      // ticks even if the division lands just under 30.
                                      int frames = static_cast<int>(seconds / kFrame + 0.5f);
                                      for (int f = 0; f < frames; ++f)
                                        engine->Tick(kFrame);
                                    });
      engine.reset();
      out << plan.set << ' ' << i + 1 << " \"" << set[i].name << "\" ";
      if (!r.finished) {
        out << "not finished\n";
        allFinished = false;
        continue;
      }
      // Rounded to tenths, 47.26 becomes 47.3; kept as a double so the JSON shows no stray float
      // digits.
      const double seconds = std::round(r.seconds * 10.0) / 10.0;
      out << seconds << " s\n";
      times[set[i].name] = seconds;
    }
    doc[plan.set] = std::move(times);
  }
  sdk::AdSimSettings::SetForTests(nullptr);
  // The file is written even when some rides failed; those levels are simply absent from it. If
  // writing fails, the cached table stays as it was.
  if (!engine::JsonFile::WriteTextAtomic(path, doc.dump(2) + "\n", error)) return false;
  Reset();
  if (!allFinished) {
    error = "some levels were not finished by the autopilot and have no time (see above)";
    return false;
  }
  return true;
}

}  // namespace content
