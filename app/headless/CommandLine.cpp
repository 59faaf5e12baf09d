#include "app/headless/CommandLine.h"

#include "app/headless/ScriptWords.h"
#include "engine/platform/UserSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace headless {

namespace {

bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

bool CommandLine::Parse(int argc, const char* const* argv, engine::LaunchOptions& options,
                        std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string value;
    // "--name value" or "--name=value".
    std::string name(arg);
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = std::string(arg.substr(0, eq));
      value = std::string(arg.substr(eq + 1));
      inlineValue = true;
    }
    auto take = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= argc) {
        error = name + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    auto seconds = [&](double& out, bool zeroAllowed) -> bool {
      if (!take()) return false;
      if (!Number(value, out) || out < 0 || (!zeroAllowed && out == 0)) {
        error = name + " wants a number of seconds, not '" + value + "'";
        return false;
      }
      return true;
    };
    auto flag = [&]() -> bool {
      if (inlineValue) {
        error = name + " takes no value";
        return false;
      }
      return true;
    };

    if (name == "--headless") {
      if (!flag()) return false;
      options.headless = true;
    } else if (name == "--temp-data") {
      if (!flag()) return false;
      options.tempData = true;
    } else if (name == "--developer") {
      if (!flag()) return false;
      options.developer = true;
    } else if (name == "--check-levels") {
      if (!flag()) return false;
      options.checkLevels = true;
    } else if (name == "--generate-levels") {
      if (!flag()) return false;
      options.generateLevels = true;
    } else if (name == "--time-levels") {
      if (!flag()) return false;
      options.timeLevels = true;
    } else if (name == "--offline") {
      if (!flag()) return false;
      options.offline = true;
    } else if (name == "--data-dir") {
      if (!take()) return false;
      if (value.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      options.dataDir = value;
    } else if (name == "--seed") {
      double n = 0;
      if (!take()) return false;
      if (!Number(value, n) || n < 0 || n > 4294967295.0 || n != std::floor(n)) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      options.seed = static_cast<uint32_t>(n);
    } else if (name == "--scene") {
      if (!take()) return false;
      options.scene = value;
    } else if (name == "--script") {
      if (!take()) return false;
      options.scriptPath = value;
    } else if (name == "--frame-step") {
      if (!seconds(options.frameStep, false)) return false;
    } else if (name == "--seconds") {
      if (!seconds(options.seconds, true)) return false;
    } else if (name == "--remote-config") {
      if (!take()) return false;
      options.remoteConfigPath = value;
    } else if (name == "--ads") {
      if (!take()) return false;
      options.adsPath = value;
    } else if (name == "--screenshot") {
      if (!take()) return false;
      options.screenshotPath = value;
    } else if (name == "--after") {
      if (!seconds(options.screenshotAfter, true)) return false;
    } else if (name == "--fullscreen") {
      if (!flag()) return false;
      options.fullscreen = true;
    } else if (name == "--window") {
      if (!take()) return false;
      int w = 0, h = 0;
      char x = 0, rest = 0;
      if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 ||
          (x != 'x' && x != 'X') || w < 320 || h < 180 || w > 16384 || h > 16384) {
        error =
            "--window wants WIDTHxHEIGHT of at least 320x180, e.g. 1600x900, not '" + value + "'";
        return false;
      }
      options.windowSize = {w, h};
    } else if (name == "--quality") {
      if (!take()) return false;
      std::optional<engine::QualityPreset> q = engine::ParseQuality(value);
      if (!q || *q == engine::QualityPreset::Custom) {
        error = "--quality wants low, medium or high, not '" + value + "'";
        return false;
      }
      options.quality = q;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }
  if (options.tempData && !options.dataDir.empty()) {
    error = "--temp-data and --data-dir exclude each other";
    return false;
  }
  return true;
}

bool CommandLine::WantsHelp(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

std::string CommandLine::Usage() {
  return "usage: spokes [options]\n"
         "  --help, -h             print this and exit\n"
         "  --headless             run without a window or sound device\n"
         "  --data-dir DIR         keep saved data in DIR\n"
         "  --temp-data            use a fresh data folder, removed at exit\n"
         "  --seed N               seed the random generator\n"
         "  --offline              start with the network unreachable\n"
         "  --developer            offer the developer screens in the menu\n"
         "  --scene NAME           start in scene NAME\n"
         "  --script FILE|-        run an automation script (- reads standard input)\n"
         "  --frame-step S         seconds per frame when headless (default 1/60)\n"
         "  --seconds S            run this long when there is no script (default 5)\n"
         "  --remote-config FILE   remote configuration values to start with\n"
         "  --ads FILE             how the ad networks fill, fail and time out\n"
         "  --screenshot FILE      save a screenshot ...\n"
         "  --after SECONDS        ... this long after the start\n"
         "  --window WxH           open the window this size, for this run\n"
         "  --fullscreen           play full screen, for this run\n"
         "  --quality Q            draw at low, medium or high quality, for this run\n"
         "  --check-levels         check every level file, name each problem, and exit\n"
         "  --generate-levels      rewrite the generated level files, and exit\n"
         "  --time-levels          ride every level with the autopilot, write the times its\n"
         "                         medals are measured against, and exit\n" +
         ScriptWords::Usage();
}

}  // namespace headless
