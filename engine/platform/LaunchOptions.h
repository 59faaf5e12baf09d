#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/UserSettings.h"

namespace engine {

// What the game was started with. The executable fills it in before the first
// scene loads; any layer may read it (the remote configuration reads its file,
// the desktop its screenshot request).
struct LaunchOptions {
  bool headless = false;
  std::string dataDir;  // empty: the default data folder
  bool tempData = false;
  std::optional<uint32_t> seed;
  bool offline = false;
  std::string scene;       // empty: the first scene
  std::string scriptPath;  // "-" reads the script from standard input
  double frameStep = 1.0 / 60.0;
  double seconds = 5;  // how long a run without a script lasts
  std::string remoteConfigPath;
  std::string adsPath;  // how the local ad networks fill, fail and time out
  std::string screenshotPath;
  double screenshotAfter = 0;
  // For this run only, over the settings file.
  std::optional<std::pair<int, int>> windowSize;
  bool fullscreen = false;
  std::optional<QualityPreset> quality;
  bool developer = false;       // the menu offers the developer screens
  bool checkLevels = false;     // check the level files and exit
  bool generateLevels = false;  // write the generated level files and exit
  bool timeLevels = false;      // ride every level, write its reference time, and exit

  static LaunchOptions& Current() {
    static LaunchOptions options;
    return options;
  }
};

}  // namespace engine
