/*
 * Reads the unlock rules for modes and environments from JSON and keeps them until Reset. Get
 * loads them on first use through Load, which hands the entries to ReadMode and ReadEnvironment;
 * if that fails, Get logs the reason and keeps the open-to-all rules instead. The readers treat
 * most fields as optional and leave the struct's default in place for an absent one. Messages grow
 * on the way out: a reader names the entry and field, and Load puts the file name in front.
 */
#include "content/data/SelectionRules.h"

#include <optional>

#include "content/data/ContentFolder.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// A function-local static, so that Get and Reset work on one cache and it is constructed on first
// use.
std::optional<SelectionRules>& Cache() {
  static std::optional<SelectionRules> cache;
  return cache;
}

// A member named after an enum member; `count` members from 0 (or 1).
template <class E>
bool EnumMember(const Json& o, const char* key, E& out, int first, int last,
                const std::string& where, std::string& error) {
  // An absent key succeeds with `out` unchanged. A caller that needs the key has to test for it
  // first, as ReadMode does for "mode".
  if (!o.contains(key)) return true;
  if (o[key].is_string())
    for (int v = first; v <= last; ++v)
      if (EnumName(static_cast<E>(v)) == o[key].get<std::string>()) {
        out = static_cast<E>(v);
        return true;
      }
  // Reached both by a value that isn't a string and by a name outside first..last.
  error = where + "." + key + ": expected a member name";
  return false;
}

// Reads an optional whole number from 0 to 1000. A number written as 3.0 is refused, because the
// parser holds it as floating point. The range is tested as long long before narrowing, so a value
// too big for int can't slip through as a small one.
bool Count(const Json& o, const char* key, int& out, const std::string& where, std::string& error) {
  if (!o.contains(key)) return true;
  if (!o[key].is_number_integer() || o[key].get<long long>() < 0 ||
      o[key].get<long long>() > 1000) {
    error = where + "." + key + ": expected a whole number from 0 to 1000";
    return false;
  }
  out = o[key].get<int>();
  return true;
}

// Only "mode" is required. `m` may be partly filled when this fails; Load then drops it along with
// the rest.
bool ReadMode(const Json& o, const std::string& where, ModeRule& m, std::string& error) {
  if (!o.is_object() || !o.contains("mode")) {
    error = where + ": expected an object with a mode";
    return false;
  }
  if (!EnumMember(o, "mode", m.mode, 0, 6, where, error)) return false;
  if (o.contains("hint")) {
    if (!o["hint"].is_string()) {
      error = where + ".hint: expected a string";
      return false;
    }
    m.hint = o["hint"].get<std::string>();
  }
  if (!o.contains("rules")) return true;
  if (!o["rules"].is_array()) {
    error = where + ".rules: expected a list";
    return false;
  }
  for (size_t i = 0; i < o["rules"].size(); ++i) {
    const Json& r = o["rules"][i];
    std::string at = where + ".rules[" + std::to_string(i) + "]";
    if (!r.is_object()) {
      error = at + ": expected an object";
      return false;
    }
    // A fresh rule for each entry, so a field left out gets the default and not the previous
    // entry's value.
    ModeUnlockMechanism rule;
    if (!EnumMember(r, "type", rule.unlockType, 0, 1, at, error) ||
        !EnumMember(r, "counter", rule.levelPassedType, 0, 6, at, error) ||
        !Count(r, "value", rule.value, at, error))
      return false;
    m.rules.push_back(rule);
  }
  return true;
}

// Environment values start at 1 here, while modes start at 0. A counter that is left out stays 0.
bool ReadEnvironment(const Json& o, const std::string& where, EnvironmentRule& e,
                     std::string& error) {
  if (!o.is_object() || !o.contains("environment")) {
    error = where + ": expected an object with an environment";
    return false;
  }
  return EnumMember(o, "environment", e.environment, 1, 4, where, error) &&
         Count(o, "career", e.career, where, error) &&
         Count(o, "gtStunt", e.gtStunt, where, error) &&
         Count(o, "timeTrial", e.timeTrial, where, error) &&
         Count(o, "racing", e.racing, where, error);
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
  std::string file = path.substr(path.find_last_of('/') + 1);
  SelectionRules rules;
  // Both lists are checked before either is read, so a missing "environments" is reported ahead of
  // a bad mode entry.
  for (const char* list : {"modes", "environments"})
    if (!doc->is_object() || !doc->contains(list) || !(*doc)[list].is_array() ||
        (*doc)[list].empty()) {
      error = file + ": " + list + ": expected a list";
      return false;
    }
  const Json& modes = (*doc)["modes"];
  for (size_t i = 0; i < modes.size(); ++i) {
    ModeRule m;
    std::string fieldError;
    if (!ReadMode(modes[i], "modes[" + std::to_string(i) + "]", m, fieldError)) {
      error = file + ": " + fieldError;
      return false;
    }
    rules.modes.push_back(m);
  }
  const Json& envs = (*doc)["environments"];
  for (size_t i = 0; i < envs.size(); ++i) {
    EnvironmentRule e;
    std::string fieldError;
    if (!ReadEnvironment(envs[i], "environments[" + std::to_string(i) + "]", e, fieldError)) {
      error = file + ": " + fieldError;
      return false;
    }
    rules.environments.push_back(e);
  }
  // The caller's rules are replaced here, after both lists have passed; an earlier return leaves
  // them as they were.
  out = std::move(rules);
  return true;
}

// The loops cover the same ranges the readers accept, modes 0 to 6 and environments 1 to 4. A new
// enum value has to be added in both places.
SelectionRules SelectionRulesFile::BuiltIn() {
  // Every mode and look open: a broken file must not lock a player out.
  SelectionRules r;
  for (int m = 0; m <= 6; ++m)
    r.modes.push_back({static_cast<GameMode>(m), {}, ""});
  for (int e = 1; e <= 4; ++e)
    r.environments.push_back({static_cast<EnvironmentEnum>(e), 0, 0, 0, 0});
  return r;
}

// The built-in rules are cached too, so a broken file is logged once until Reset. The reference
// refers into the cache and must not be used after Reset.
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

// Makes the next Get read the file again.
void SelectionRulesFile::Reset() {
  Cache().reset();
}

}  // namespace content
