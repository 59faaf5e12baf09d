/*
 * Keeps the player's settings in memory and in a JSON file, with this run's overrides held apart
 * from the stored values. Open resets the object, fills it through FromJson and writes the file
 * back if something in it was bad. SetDisplay compares against display(), which lays the overrides
 * over the stored values, while ToJson writes the stored values alone. Overrides have to be made
 * after Open, because its reset drops them. Changes raise revision_, which readers compare with
 * the number they last saw.
 */
#include "engine/platform/UserSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// A settings file is a few hundred bytes; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

// The rows of kPresets fill these fields by position, so a field added or moved here must change
// in every row too. The rows themselves follow the order of QualityPreset.
struct Knobs {
  int shadowMaps, shadowMapSize, msaa, anisotropy;
  float sceneryDensity, drawDistance;
};

// Low is for a software rasterizer on a couple of cores: no sun shadow (its
// depth pass and lookups cost a third of such a frame), no smoothing, half
// the scenery, a near horizon.
constexpr Knobs kPresets[] = {
    {0, 512, 1, 1, 0.5f, 200},
    {1, 1024, 2, 4, 0.75f, 400},
    {2, 2048, 4, 16, 1.0f, 2000},
};

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool OneOf(int v, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
}

}  // namespace

std::string_view QualityName(QualityPreset q) {
  switch (q) {
    case QualityPreset::Low:
      return "low";
    case QualityPreset::Medium:
      return "medium";
    case QualityPreset::High:
      return "high";
    case QualityPreset::Custom:
      return "custom";
  }
  // Reached only by a value outside the enum.
  return "custom";
}

// Compares with QualityName, so the spellings live in one place: "HIGH" becomes "high" and gives
// High, while an empty name gives nullopt.
std::optional<QualityPreset> ParseQuality(std::string_view name) {
  std::string n = Lower(name);
  for (QualityPreset q :
       {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High, QualityPreset::Custom})
    if (n == QualityName(q)) return q;
  return std::nullopt;
}

std::string_view TouchControlsName(TouchControlsMode m) {
  switch (m) {
    case TouchControlsMode::Auto:
      return "auto";
    case TouchControlsMode::Always:
      return "always";
    case TouchControlsMode::Never:
      return "never";
  }
  return "auto";
}

void ApplyQuality(DisplaySettings& d, QualityPreset q) {
  d.quality = q;
  // Custom has no row in kPresets (its index 3 would be past the end), so only the label changes
  // and the knobs stay.
  if (q == QualityPreset::Custom) return;
  const Knobs& k = kPresets[static_cast<int>(q)];
  d.shadowMaps = k.shadowMaps;
  d.shadowMapSize = k.shadowMapSize;
  d.msaa = k.msaa;
  d.anisotropy = k.anisotropy;
  d.sceneryDensity = k.sceneryDensity;
  d.drawDistance = k.drawDistance;
}

// Applies each preset to a copy and compares whole structs. The second copy takes the same label,
// and window, vsync and frame cap come from d on both sides, so only the knobs can make them
// differ.
QualityPreset MatchQuality(const DisplaySettings& d) {
  for (QualityPreset q : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}) {
    DisplaySettings p = d;
    ApplyQuality(p, q);
    DisplaySettings same = d;
    same.quality = q;
    if (p == same) return q;
  }
  return QualityPreset::Custom;
}

UserSettings& UserSettings::Current() {
  static UserSettings settings;
  return settings;
}

std::string UserSettings::PathFor(const std::string& dataDir) {
  if (!dataDir.empty()) return (fs::path(dataDir) / "settings.json").string();
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The folder is used only when absolute; otherwise the search goes on to HOME.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "spokes" / "settings.json").string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. Open accepts the empty path returned here and runs without a
  // file.
  if (!home || !home[0]) return {};
  return (fs::path(home) / ".config" / "spokes" / "settings.json").string();
}

void UserSettings::Reset() {
  // Never back to an earlier number: readers compare against the last seen.
  const uint64_t revision = revision_;
  *this = UserSettings();
  revision_ = revision + 1;
}

bool UserSettings::Open(const std::string& path) {
  // Values a file leaves out must come from the defaults, not from a file opened earlier.
  Reset();
  path_ = path;
  if (path.empty()) {
    Log::Warning("Settings: no configuration folder (HOME is unset); settings last this run only");
    // Having no folder is not a failure here, but with path_ empty each later Save returns false
    // and changes stay in memory.
    return true;
  }
  std::error_code ec;
  // The error_code form does not throw; a failed check reads as no file, the same as a first
  // start.
  existed_ = fs::exists(path, ec);
  if (!existed_) return true;
  std::string problems;
  const std::uintmax_t size = fs::file_size(path, ec);
  // The size is checked before reading, so an oversized file is never parsed.
  if (ec || size > kMaxFileBytes) {
    problems = ec ? "cannot be read" : "is far too big";
  } else {
    std::string error;
    std::optional<json> j = JsonFile::Read(path, error);
    if (!j) {
      problems = error;
    } else if (!j->is_object()) {
      problems = "holds no settings object";
    } else {
      FromJson(*j, problems);
    }
  }
  if (problems.empty()) return true;
  Log::Warning("Settings: " + path + " is damaged (" + problems +
               "); the defaults stand in and the file is written again");
  // Values that were read correctly are kept; only the bad ones are replaced by defaults in the
  // new file.
  return Save();
}

bool UserSettings::Save() {
  if (path_.empty()) return false;
  std::error_code ec;
  // The result in ec is not looked at: JsonFile::Write alone decides whether the save worked.
  fs::create_directories(fs::path(path_).parent_path(), ec);
  std::string error;
  if (!JsonFile::Write(path_, ToJson(), error)) {
    Log::Warning("Settings: cannot write " + path_ + ": " + error);
    return false;
  }
  return true;
}

// The preset goes on last and replaces all the stored knobs, but only in the returned copy.
// Overriding with Custom changes just the label.
DisplaySettings UserSettings::display() const {
  DisplaySettings d = stored_;
  if (window_) std::tie(d.width, d.height) = *window_;
  if (fullscreen_) d.fullscreen = *fullscreen_;
  if (quality_) ApplyQuality(d, *quality_);
  return d;
}

// Expects a whole struct, normally display() with some fields edited. Comparing with what is
// shown, not with stored_, keeps untouched overrides out of the file. With high stored and low
// overridden, changing only the frame cap saves the new cap and leaves high in the file.
void UserSettings::SetDisplay(const DisplaySettings& d) {
  const DisplaySettings now = display();
  if (d == now) return;
  // Width and height share one override, so a change to either stores both and drops the pair.
  if (d.width != now.width || d.height != now.height) {
    stored_.width = d.width;
    stored_.height = d.height;
    window_.reset();
  }
  if (d.fullscreen != now.fullscreen) {
    stored_.fullscreen = d.fullscreen;
    fullscreen_.reset();
  }
  // These two have no override, so they can be stored without a comparison.
  stored_.vsync = d.vsync;
  stored_.frameCap = d.frameCap;
  // Fields dealt with above are set back to the shown values, so the comparison below sees only
  // the preset label and its knobs.
  DisplaySettings knobs = d;
  knobs.width = now.width, knobs.height = now.height, knobs.fullscreen = now.fullscreen;
  knobs.vsync = now.vsync, knobs.frameCap = now.frameCap;
  if (knobs != now) {
    // A knob set by hand: the run's preset gives way to what is now shown.
    stored_.quality = d.quality;
    // All the knobs are stored together: dropping the override while keeping some old stored knobs
    // would change the picture the player sees.
    stored_.shadowMaps = d.shadowMaps;
    stored_.shadowMapSize = d.shadowMapSize;
    stored_.msaa = d.msaa;
    stored_.anisotropy = d.anisotropy;
    stored_.sceneryDensity = d.sceneryDensity;
    stored_.drawDistance = d.drawDistance;
    quality_.reset();
  }
  ++revision_;
  Save();
}

// The overrides raise the revision so the change is applied, but do not call Save, as they must
// not outlive the run.
void UserSettings::OverrideWindow(int width, int height) {
  window_ = {width, height};
  ++revision_;
}

void UserSettings::OverrideFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  ++revision_;
}

void UserSettings::OverrideQuality(QualityPreset q) {
  quality_ = q;
  ++revision_;
}

void UserSettings::SetTouchControls(TouchControlsMode m) {
  if (m == touchControls_) return;
  touchControls_ = m;
  ++revision_;
  Save();
}

void UserSettings::SetBindings(json b) {
  if (b == bindings_) return;
  bindings_ = std::move(b);
  ++revision_;
  Save();
}

json UserSettings::ToJson() const {
  // Reads stored_ and not display(), which keeps the command line's values out of the file.
  const DisplaySettings& d = stored_;
  return json{{"display",
               {{"window", {d.width, d.height}},
                {"fullscreen", d.fullscreen},
                {"vsync", d.vsync},
                {"frameCap", d.frameCap},
                {"quality", QualityName(d.quality)},
                {"shadowMaps", d.shadowMaps},
                {"shadowMapSize", d.shadowMapSize},
                {"msaa", d.msaa},
                {"anisotropy", d.anisotropy},
                {"sceneryDensity", d.sceneryDensity},
                {"drawDistance", d.drawDistance}}},
              {"touchControls", TouchControlsName(touchControls_)},
              {"bindings", bindings_}};
}

// A missing key keeps its present value without complaint, and a bad one keeps it and is reported.
// Unknown keys are ignored, so the next Save drops them.
void UserSettings::FromJson(const json& j, std::string& problems) {
  // Joins the complaints into one log text, such as "window [100,100]; msaa 3".
  auto bad = [&](const std::string& what) {
    if (!problems.empty()) problems += "; ";
    problems += what;
  };
  DisplaySettings& d = stored_;
  if (auto it = j.find("display"); it != j.end()) {
    if (!it->is_object()) {
      bad("display is not an object");
    } else {
      const json& o = *it;
      auto integer = [&](const char* key, int& out, auto valid) {
        auto f = o.find(key);
        if (f == o.end()) return;
        // A number written with a fraction, even 60.0, is not an integer to the JSON library and
        // is refused.
        if (!f->is_number_integer() || !valid(f->template get<int64_t>())) {
          bad(std::string(key) + " " + f->dump());
          return;
        }
        out = static_cast<int>(f->template get<int64_t>());
      };
      auto boolean = [&](const char* key, bool& out) {
        auto f = o.find(key);
        if (f == o.end()) return;
        if (!f->is_boolean()) return bad(std::string(key) + " " + f->dump());
        out = f->get<bool>();
      };
      auto number = [&](const char* key, float& out, float lo, float hi) {
        auto f = o.find(key);
        if (f == o.end()) return;
        if (!f->is_number() || !std::isfinite(f->get<double>()) || f->get<double>() < lo ||
            f->get<double>() > hi)
          return bad(std::string(key) + " " + f->dump());
        out = f->get<float>();
      };
      if (auto w = o.find("window"); w != o.end()) {
        // The pair is taken whole or not at all: [1280, 100] fails on its height, so the width is
        // not used either.
        if (w->is_array() && w->size() == 2 && (*w)[0].is_number_integer() &&
            (*w)[1].is_number_integer() && (*w)[0].get<int64_t>() >= 320 &&
            (*w)[0].get<int64_t>() <= 16384 && (*w)[1].get<int64_t>() >= 180 &&
            (*w)[1].get<int64_t>() <= 16384) {
          d.width = (*w)[0].get<int>();
          d.height = (*w)[1].get<int>();
        } else {
          bad("window " + w->dump());
        }
      }
      boolean("fullscreen", d.fullscreen);
      boolean("vsync", d.vsync);
      // 0 means no cap; 1 to 14 are refused.
      integer("frameCap", d.frameCap, [](int64_t v) { return v == 0 || (v >= 15 && v <= 1000); });
      // The preset must come before the single knobs, or it would overwrite them. With "low" and
      // "msaa": 4, low's knobs go in, msaa becomes 4, no preset matches and the label ends as
      // Custom. All of medium's knobs under "high" end as Medium.
      if (auto q = o.find("quality"); q != o.end()) {
        std::optional<QualityPreset> p =
            q->is_string() ? ParseQuality(q->get<std::string>()) : std::nullopt;
        if (p)
          ApplyQuality(d, *p);
        else
          bad("quality " + q->dump());
      }
      integer("shadowMaps", d.shadowMaps, [](int64_t v) { return v >= 0 && v <= 2; });
      integer("shadowMapSize", d.shadowMapSize, [](int64_t v) {
        return OneOf(static_cast<int>(v), {512, 1024, 2048, 4096});
      });
      integer("msaa", d.msaa, [](int64_t v) { return OneOf(static_cast<int>(v), {1, 2, 4, 8}); });
      integer("anisotropy", d.anisotropy, [](int64_t v) {
        return OneOf(static_cast<int>(v), {1, 2, 4, 8, 16});
      });
      number("sceneryDensity", d.sceneryDensity, 0.25f, 1.0f);
      number("drawDistance", d.drawDistance, 100, 2000);
      // Knobs written by hand that no longer match the preset named.
      if (d.quality != QualityPreset::Custom && MatchQuality(d) != d.quality)
        d.quality = MatchQuality(d);
    }
  }
  if (auto t = j.find("touchControls"); t != j.end()) {
    // Unlike the quality name, this one must match in exact case: "Auto" is reported as bad.
    bool ok = false;
    for (TouchControlsMode m :
         {TouchControlsMode::Auto, TouchControlsMode::Always, TouchControlsMode::Never})
      if (t->is_string() && t->get<std::string>() == TouchControlsName(m)) {
        touchControls_ = m;
        ok = true;
      }
    if (!ok) bad("touchControls " + t->dump());
  }
  if (auto b = j.find("bindings"); b != j.end()) {
    // Only the outer type is checked; what the object holds is taken as it is.
    if (b->is_object())
      bindings_ = *b;
    else
      bad("bindings is not an object");
  }
}

}  // namespace engine
