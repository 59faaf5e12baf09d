/*
 * Builds a JSON picture of the running game, one top-level entry per section. Build offers each
 * section as a function, so one that was not asked for is never evaluated, and those that run go
 * through Guarded, which puts an error object in place of a throw. The built-in sections come
 * first, then those registered with Diagnostics. With no current engine, `t`, `scene` and `ui`
 * fall back to 0, an empty name and an empty object.
 */
#include "app/headless/Dump.h"

#include <exception>
#include <functional>

#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/UiDump.h"

namespace headless {

using json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kLogLines = 50;

// A section that fails shows the failure instead: the dump itself never does.
json Guarded(const std::function<json()>& section) {
  try {
    return section();
  } catch (const std::exception& e) {
    return json{{"error", e.what()}};
  } catch (...) {
    return json{{"error", "unknown exception"}};
  }
}

json RecentLog() {
  json lines = json::array();
  for (const engine::LogLine& line : engine::Log::Recent(kLogLines))
    lines.push_back(std::string("[") + engine::Log::LevelName(line.level) + "] " + line.text);
  return lines;
}

// The player's settings as they hold in this run, one-run overrides
// included, with what they lead to on screen.
json Settings() {
  const engine::UserSettings& s = engine::UserSettings::Current();
  json j = s.ToJson();
  const engine::DisplaySettings d = s.display();
  // Finish with this reference before adding other keys to `j`: an ordered_json object keeps its
  // entries in a vector, so an insert can move them and leave `display` dangling.
  json& display = j["display"];
  display["window"] = {d.width, d.height};
  display["fullscreen"] = d.fullscreen;
  display["quality"] = engine::QualityName(d.quality);
  display["shadowMaps"] = d.shadowMaps;
  display["shadowMapSize"] = d.shadowMapSize;
  display["msaa"] = d.msaa;
  display["anisotropy"] = d.anisotropy;
  display["sceneryDensity"] = d.sceneryDensity;
  display["drawDistance"] = d.drawDistance;
  j["bindings"] = engine::KeyBindings::Current().ToJson();
  j["file"] = s.path();
  j["touchControlsShown"] = engine::Input::touchControlsWanted();
  j["lastDevice"] = engine::Input::lastDeviceName();
  return j;
}

const char* PhaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return "Began";
    case engine::TouchPhase::Moved:
      return "Moved";
    case engine::TouchPhase::Stationary:
      return "Stationary";
    case engine::TouchPhase::Ended:
      return "Ended";
    case engine::TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

// The fingers and the tilt the game read this frame, so a run driven by a
// real screen (the browser's) can show what reached the game.
json InputSection() {
  // Made an array at once, so a frame without touches shows [] and not null.
  json touches = json::array();
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    touches.push_back({{"fingerId", t.fingerId},
                       {"position", {t.position.x, t.position.y}},
                       {"phase", PhaseName(t.phase)}});
  }
  const engine::Vector3 a = engine::Input::acceleration();
  return {{"touches", touches}, {"acceleration", {a.x, a.y, a.z}}};
}

}  // namespace

json Dump::Build(const std::string& only) {
  json dump = json::object();
  auto add = [&](const std::string& name, const std::function<json()>& section) {
    // A name that matches no section leaves the dump an empty object. A later section with a name
    // already used replaces the earlier value.
    if (only.empty() || only == name) dump[name] = Guarded(section);
  };
  bool engineRuns = engine::Engine::HasCurrent();
  add("t", [&] { return json(engineRuns ? engine::Engine::Current().gameTime() : 0.0); });
  add("frame", [] { return json(engine::Time::frameCount); });
  add("scene", [&] {
    return json(engineRuns ? engine::Engine::Current().activeScene().name : std::string());
  });
  add("timeScale", [] { return json(engine::Time::timeScale); });
  add("ui", [&] { return engineRuns ? engine::ui::DumpUi() : json::object(); });
  add("kv", [] { return engine::KeyValueStore::Entries(); });
  add("log", &RecentLog);
  add("settings", &Settings);
  add("input", &InputSection);
  for (const auto& [name, section] : engine::Diagnostics::Sections())
    add(name, section);
  return dump;
}

// "ui.text.Counter" gives "ui". Without a dot, find returns npos and the whole path comes back; an
// empty path gives an empty name, which Build takes as a request for everything.
std::string Dump::SectionOf(const std::string& path) {
  return path.substr(0, path.find('.'));
}

}  // namespace headless
