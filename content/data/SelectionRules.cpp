/*
 * Reads the rules that open modes and environments, and keeps them in one cache shared by Get and
 * Reset. Get loads the default file on first use and falls back to BuiltIn, with a logged error,
 * when Load fails; Reset empties the cache so that the next Get reads the file again.
 */
#include "content/data/SelectionRules.h"

#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// The static sits in a function so that Get and Reset reach the same object.
std::optional<SelectionRules>& Cache() {
  static std::optional<SelectionRules> cache;
  return cache;
}

constexpr auto kMust = JsonFields::kRequired;

void ReadRule(JsonFields& f, ModeUnlockMechanism& rule) {
  f.Enum("type", rule.unlockType)
      .Enum("counter", rule.levelPassedType)
      .Int("value", rule.value, 0, 1000);
}

void ReadMode(JsonFields& f, ModeRule& m) {
  f.Enum("mode", m.mode, kMust).Text("hint", m.hint).List("rules", m.rules, 100, &ReadRule);
}

void ReadEnvironment(JsonFields& f, EnvironmentRule& e) {
  f.Enum("environment", e.environment, kMust)
      .Int("career", e.career, 0, 1000)
      .Int("gtStunt", e.gtStunt, 0, 1000)
      .Int("timeTrial", e.timeTrial, 0, 1000)
      .Int("racing", e.racing, 0, 1000);
}

}  // namespace

std::string SelectionRulesFile::DefaultPath() {
  return ContentFolder() + "/data/selection.json";
}

bool SelectionRulesFile::Load(const std::string& path, SelectionRules& out, std::string& error) {
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    error = readError;
    return false;
  }
  // For a path without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
  // path is the file name.
  std::string file = path.substr(path.find_last_of('/') + 1);
  SelectionRules rules;
  // Both lists must read well before `out` changes; a bad "environments" list also discards the
  // modes already read.
  if (!ReadJsonList(*doc, file, "modes", &ReadMode, rules.modes, error) ||
      !ReadJsonList(*doc, file, "environments", &ReadEnvironment, rules.environments, error))
    return false;
  out = std::move(rules);
  return true;
}

SelectionRules SelectionRulesFile::BuiltIn() {
  // Every mode and look open: a broken file must not lock a player out.
  SelectionRules r;
  for (int m = 0; m <= 6; ++m)
    r.modes.push_back({static_cast<GameMode>(m), {}, ""});
  // Environments count from 1 here while modes count from 0; the four zeros are the career, GT
  // stunt, time trial and racing values.
  for (int e = 1; e <= 4; ++e)
    r.environments.push_back({static_cast<EnvironmentEnum>(e), 0, 0, 0, 0});
  return r;
}

const SelectionRules& SelectionRulesFile::Get() {
  auto& cache = Cache();
  if (!cache) {
    SelectionRules rules;
    std::string error;
    if (!Load(DefaultPath(), rules, error)) {
      engine::Log::Error("Selection rules: " + error + "; every mode and look is open");
      rules = BuiltIn();
    }
    cache = std::move(rules);
  }
  return *cache;
}

// Destroys the cached rules, so a reference obtained from Get earlier must not be used after this
// call.
void SelectionRulesFile::Reset() {
  Cache().reset();
}

}  // namespace content
