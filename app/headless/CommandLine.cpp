/*
 * Turns argv into LaunchOptions through one table, kOptions, whose rows pair a spelling with the
 * function that checks and stores its value. Parse walks the arguments, looks each one up with
 * Find, settles where its value comes from and calls the row's function; the usage text is built
 * from the same rows. The first bad argument ends the parse with a message, and fields set by
 * earlier arguments keep their new values. The --help row changes no option, so callers ask
 * WantsHelp before they parse.
 */
#include "app/headless/CommandLine.h"

#include "app/headless/ScriptWords.h"
#include "engine/platform/UserSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace headless {

namespace {

// Takes the text only when strtod uses all of it: "5s" and "" fail, and so do "inf", "nan" and
// "1e999", which overflows. Whatever else strtod reads passes, such as "1e3".
bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but leaves it alone on success, so an old value would look
  // like a failure.
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

using engine::LaunchOptions;

// `out` changes only on success, so a refused value leaves the option's default in place.
// --frame-step refuses zero; --seconds and --after take it.
bool Seconds(const std::string& name, const std::string& value, bool zeroAllowed, double& out,
             std::string& error) {
  double n = 0;
  if (!Number(value, n) || n < 0 || (!zeroAllowed && n == 0)) {
    error = name + " wants a number of seconds, not '" + value + "'";
    return false;
  }
  out = n;
  return true;
}

// A switch: the option's presence is its value.
template <bool LaunchOptions::*field>
bool Switch(LaunchOptions& o, const std::string&, std::string&) {
  o.*field = true;
  return true;
}

// A file, folder or name, taken as given.
template <std::string LaunchOptions::*field>
bool Path(LaunchOptions& o, const std::string& value, std::string&) {
  o.*field = value;
  return true;
}

bool DataDir(LaunchOptions& o, const std::string& value, std::string& error) {
  // Parse reads an empty dataDir as "not given" when it checks for a clash with --temp-data, so an
  // empty value, as from "--data-dir=", is refused.
  if (value.empty()) {
    error = "--data-dir needs a folder";
    return false;
  }
  o.dataDir = value;
  return true;
}

bool Seed(LaunchOptions& o, const std::string& value, std::string& error) {
  double n = 0;
  // A double holds every 32-bit whole number exactly, so these tests are precise: 4294967295
  // passes, 4294967296 and 1.5 do not. They must come before the cast, which is undefined for a
  // value out of range.
  if (!Number(value, n) || n < 0 || n > 4294967295.0 || n != std::floor(n)) {
    error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
    return false;
  }
  o.seed = static_cast<uint32_t>(n);
  return true;
}

bool FrameStep(LaunchOptions& o, const std::string& value, std::string& error) {
  return Seconds("--frame-step", value, false, o.frameStep, error);
}

bool RunSeconds(LaunchOptions& o, const std::string& value, std::string& error) {
  return Seconds("--seconds", value, true, o.seconds, error);
}

bool After(LaunchOptions& o, const std::string& value, std::string& error) {
  return Seconds("--after", value, true, o.screenshotAfter, error);
}

bool Window(LaunchOptions& o, const std::string& value, std::string& error) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth field is there to catch trailing text: "1600x900" fills three fields and passes,
  // "1600x900p" fills four and fails, "1600" fills one.
  if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
      w < 320 || h < 180 || w > 16384 || h > 16384) {
    error = "--window wants WIDTHxHEIGHT of at least 320x180, e.g. 1600x900, not '" + value + "'";
    return false;
  }
  o.windowSize = {w, h};
  return true;
}

bool Quality(LaunchOptions& o, const std::string& value, std::string& error) {
  std::optional<engine::QualityPreset> q = engine::ParseQuality(value);
  // Custom is a preset of its own but not one the command line offers, so it is refused like an
  // unknown word.
  if (!q || *q == engine::QualityPreset::Custom) {
    error = "--quality wants low, medium or high, not '" + value + "'";
    return false;
  }
  o.quality = q;
  return true;
}

// The usage is asked for before anything is parsed (WantsHelp).
bool Help(LaunchOptions&, const std::string&, std::string&) {
  return true;
}

// A null third entry makes the row a switch, and Parse then refuses a value for it. Switch and
// Path take the field as a template argument, so each use is a plain function that fits `apply`. A
// newline in a help text continues it on the next line of the usage.
constexpr CommandLineOption kOptions[] = {
    {"--help", "-h", nullptr, "print this and exit", &Help},
    {"--headless", nullptr, nullptr, "run without a window or sound device",
     &Switch<&LaunchOptions::headless>},
    {"--data-dir", nullptr, "DIR", "keep saved data in DIR", &DataDir},
    {"--temp-data", nullptr, nullptr, "use a fresh data folder, removed at exit",
     &Switch<&LaunchOptions::tempData>},
    {"--seed", nullptr, "N", "seed the random generator", &Seed},
    {"--offline", nullptr, nullptr, "start with the network unreachable",
     &Switch<&LaunchOptions::offline>},
    {"--developer", nullptr, nullptr, "offer the developer screens in the menu",
     &Switch<&LaunchOptions::developer>},
    {"--scene", nullptr, "NAME", "start in scene NAME", &Path<&LaunchOptions::scene>},
    {"--script", nullptr, "FILE|-", "run an automation script (- reads standard input)",
     &Path<&LaunchOptions::scriptPath>},
    {"--frame-step", nullptr, "S", "seconds per frame when headless (default 1/60)", &FrameStep},
    {"--seconds", nullptr, "S", "run this long when there is no script (default 5)", &RunSeconds},
    {"--remote-config", nullptr, "FILE", "remote configuration values to start with",
     &Path<&LaunchOptions::remoteConfigPath>},
    {"--ads", nullptr, "FILE", "how the ad networks fill, fail and time out",
     &Path<&LaunchOptions::adsPath>},
    {"--screenshot", nullptr, "FILE", "save a screenshot ...",
     &Path<&LaunchOptions::screenshotPath>},
    {"--after", nullptr, "SECONDS", "... this long after the start", &After},
    {"--window", nullptr, "WxH", "open the window this size, for this run", &Window},
    {"--fullscreen", nullptr, nullptr, "play full screen, for this run",
     &Switch<&LaunchOptions::fullscreen>},
    {"--quality", nullptr, "Q", "draw at low, medium or high quality, for this run", &Quality},
    {"--check-levels", nullptr, nullptr, "check every level file, name each problem, and exit",
     &Switch<&LaunchOptions::checkLevels>},
    {"--generate-levels", nullptr, nullptr, "rewrite the generated level files, and exit",
     &Switch<&LaunchOptions::generateLevels>},
    {"--time-levels", nullptr, nullptr,
     "ride every level with the autopilot, write the times its\nmedals are measured against, "
     "and exit",
     &Switch<&LaunchOptions::timeLevels>},
};

// Matches whole spellings only, with no abbreviations. The alias is tested for null first, because
// comparing a string_view with a null pointer is undefined.
const CommandLineOption* Find(std::string_view name) {
  for (const CommandLineOption& o : kOptions)
    if (name == o.name || (o.alias && name == o.alias)) return &o;
  return nullptr;
}

}  // namespace

std::span<const CommandLineOption> CommandLine::Options() {
  return kOptions;
}

bool CommandLine::Parse(int argc, const char* const* argv, engine::LaunchOptions& options,
                        std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string value;
    // "--name value" or "--name=value".
    std::string name(arg);
    bool inlineValue = false;
    // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". Arguments without the
    // two dashes stay whole: "-h=x" is looked up as it stands and is unknown.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = std::string(arg.substr(0, eq));
      value = std::string(arg.substr(eq + 1));
      inlineValue = true;
    }
    const CommandLineOption* option = Find(name);
    if (!option) {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
    if (!option->value && inlineValue) {
      error = name + " takes no value";
      return false;
    }
    if (option->value && !inlineValue) {
      if (i + 1 >= argc) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, which lets "--script -" through;
      // "--scene --headless" likewise names a scene "--headless". The increment keeps the loop
      // from reading the value as an option.
      value = argv[++i];
    }
    if (!option->apply(options, value, error)) return false;
  }
  // Checked after the loop, so the order of the two options does not matter.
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
  constexpr size_t kHelpColumn = 25;
  std::string text = "usage: spokes [options]\n";
  for (const CommandLineOption& o : kOptions) {
    std::string line = std::string("  ") + o.name;
    if (o.alias) line += std::string(", ") + o.alias;
    if (o.value) line += std::string(" ") + o.value;
    // Pads the left part to the help column: "  --seed N" grows from 10 characters to 25. A part
    // of 25 or more still gets one space before its help.
    line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
    // A long help goes on under its own column.
    for (std::string_view help = o.help;;) {
      // On the last piece `cut` is npos, and substr then takes all that remains, so a help without
      // a newline needs no case of its own.
      size_t cut = help.find('\n');
      line += help.substr(0, cut);
      text += line + "\n";
      if (cut == std::string_view::npos) break;
      help.remove_prefix(cut + 1);
      line = std::string(kHelpColumn, ' ');
    }
  }
  return text + ScriptWords::Usage();
}

}  // namespace headless
