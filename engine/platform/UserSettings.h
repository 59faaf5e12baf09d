#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

enum class QualityPreset { Low, Medium, High, Custom };

std::string_view QualityName(QualityPreset q);
// "low", "medium", "high" or "custom" (any case); nullopt for anything else.
std::optional<QualityPreset> ParseQuality(std::string_view name);

// How the game is drawn. The knobs below `quality` are what a preset sets;
// changing one by hand makes the preset "custom" unless it lands on another.
struct DisplaySettings {
  int width = 1280, height = 720;  // the window, when not full screen
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 60;  // frames per second; 0 draws as fast as it can
  // The defaults are high; a first start on a software rasterizer steps
  // down to low (the desktop decides).
  QualityPreset quality = QualityPreset::High;
  int shadowMaps = 2;  // the sun's depth maps: 0 (no shadows), 1 or 2
  int shadowMapSize = 2048;
  int msaa = 4;               // samples per pixel, 1 is off
  int anisotropy = 16;        // 1 is off
  float sceneryDensity = 1;   // share of the scenery props placed, 0.25..1
  float drawDistance = 2000;  // metres to the far edge of the view; 2000: each camera's own

  bool operator==(const DisplaySettings&) const = default;
};

// The knobs of a preset, size and the rest left as they are.
void ApplyQuality(DisplaySettings& d, QualityPreset q);
// The preset whose knobs `d` holds, else Custom.
QualityPreset MatchQuality(const DisplaySettings& d);

// When the on-screen touch controls show in a ride: after a touch until
// keys or a pad are used ("auto"), always, or never.
enum class TouchControlsMode { Auto, Always, Never };
std::string_view TouchControlsName(TouchControlsMode m);

// The player's own settings for this machine, kept apart from the saved
// progress in a small JSON file: $XDG_CONFIG_HOME/spokes/settings.json
// (else ~/.config/spokes), or beside the saved game when the data folder
// was given. A damaged file or a bad value falls back to the defaults with
// a log line, and the file is written again. Settings given for one run
// (the command line) show in display() but are never written.
class UserSettings {
 public:
  static UserSettings& Current();

  // The file for `dataDir` (empty: the default configuration folder);
  // empty when no home folder is known.
  static std::string PathFor(const std::string& dataDir);
  // Reads `path` (a missing file is a first start); false only when it
  // cannot be written back where it had to be.
  bool Open(const std::string& path);
  // Writes the file; false (logged) on failure. Nothing happens before Open.
  bool Save();
  // Back to defaults with no file, for tests and the end of a run.
  void Reset();

  const std::string& path() const { return path_; }
  bool existed() const { return existed_; }  // the file was there when opened

  // Display settings with this run's overrides on top.
  DisplaySettings display() const;
  // Stores what changed against display(): a changed field drops its
  // override. Saves the file.
  void SetDisplay(const DisplaySettings& d);
  // For this run only: the window, full screen, or a quality preset.
  void OverrideWindow(int width, int height);
  void OverrideFullscreen(bool fullscreen);
  void OverrideQuality(QualityPreset q);

  TouchControlsMode touchControls() const { return touchControls_; }
  void SetTouchControls(TouchControlsMode m);

  // The key bindings as engine/input writes them; an empty object is the
  // defaults.
  const nlohmann::ordered_json& bindings() const { return bindings_; }
  void SetBindings(nlohmann::ordered_json b);

  // Grows with every change, so the window and renderer see when to apply.
  uint64_t revision() const { return revision_; }

  nlohmann::ordered_json ToJson() const;

 private:
  // Fills the fields from `j`, naming each bad value in `problems`.
  void FromJson(const nlohmann::ordered_json& j, std::string& problems);

  std::string path_;
  bool existed_ = false;
  DisplaySettings stored_;
  std::optional<std::pair<int, int>> window_;
  std::optional<bool> fullscreen_;
  std::optional<QualityPreset> quality_;
  TouchControlsMode touchControls_ = TouchControlsMode::Auto;
  nlohmann::ordered_json bindings_ = nlohmann::ordered_json::object();
  uint64_t revision_ = 1;
};

}  // namespace engine
