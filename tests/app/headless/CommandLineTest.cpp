/*
 * Checks the command-line parser from three sides: arguments it accepts, arguments it refuses, and
 * the agreement of its option table with the README. The first two tests go through one local
 * helper that builds the argument array and pass a fresh options object to each parse, so no value
 * leaks from one case to the next. The last test parses nothing; it compares two sets of option
 * names.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "tests/support/EngineTest.h"

using headless::CommandLine;

namespace {

// Takes the vector by value, so the program name can go in front without changing the caller's
// list. No null pointer follows the last argument, as it would in main's argv, so the parser has
// to stop at the count.
bool Parse(std::vector<const char*> args, engine::LaunchOptions& options, std::string& error) {
  args.insert(args.begin(), "spokes");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption) {
  engine::LaunchOptions o;
  std::string error;
  // Mixes both ways of giving a value, "--scene=Menu" and "--seed 4000000000". That seed is above
  // 2147483647, so it would not fit a signed 32-bit number, and the lone "-" must be taken as the
  // script's value, not as an option.
  ASSERT_TRUE(Parse({"--headless", "--data-dir",      "/tmp/d",       "--seed",
                     "4000000000", "--offline",       "--scene=Menu", "--script",
                     "-",          "--frame-step",    "0.02",         "--seconds",
                     "0",          "--remote-config", "rc.json",      "--ads",
                     "ads.json",   "--screenshot",    "shot.png",     "--after",
                     "2.5"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 4000000000u);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.scene, "Menu");
  EXPECT_EQ(o.scriptPath, "-");
  EXPECT_DOUBLE_EQ(o.frameStep, 0.02);
  EXPECT_DOUBLE_EQ(o.seconds, 0);
  EXPECT_EQ(o.remoteConfigPath, "rc.json");
  EXPECT_EQ(o.adsPath, "ads.json");
  EXPECT_EQ(o.screenshotPath, "shot.png");
  EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);

  engine::LaunchOptions tools;
  ASSERT_TRUE(Parse({"--check-levels", "--generate-levels"}, tools, error)) << error;
  EXPECT_TRUE(tools.checkLevels);
  EXPECT_TRUE(tools.generateLevels);

  engine::LaunchOptions display;
  ASSERT_TRUE(Parse({"--window", "1600x900", "--fullscreen", "--quality", "LOW"}, display, error))
      << error;
  EXPECT_EQ(display.windowSize, (std::pair<int, int>{1600, 900}));
  EXPECT_TRUE(display.fullscreen);
  EXPECT_EQ(display.quality, engine::QualityPreset::Low);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<const char*> args;
    // Only a fragment of the message, looked up with find, so the wording around it may change.
    const char* why;
  } cases[] = {
      {{"--windowed"}, "unknown option '--windowed'"},
      {{"--window", "big"}, "WIDTHxHEIGHT"},
      {{"--window", "100x100"}, "at least 320x180"},
      {{"--window", "1280x720x2"}, "WIDTHxHEIGHT"},
      {{"--quality", "ultra"}, "low, medium or high"},
      {{"--quality", "custom"}, "low, medium or high"},
      {{"--fullscreen=yes"}, "takes no value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "whole number"},
      {{"--seed", "1.5"}, "whole number"},
      {{"--frame-step", "0"}, "number of seconds"},
      {{"--seconds", "soon"}, "number of seconds"},
      {{"--headless=yes"}, "takes no value"},
      {{"--temp-data", "--data-dir", "/tmp/d"}, "exclude each other"},
  };
  for (const Case& c : cases) {
    engine::LaunchOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.why), std::string::npos) << c.args[0] << " -> " << error;
  }
}

// The README's table of options is for people; it must not fall behind the
// options the game takes, nor promise one it does not.
TEST(CommandLine, TheReadmeListsEveryOptionAndNoOther) {
  std::ifstream readme(std::string(SPOKES_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme) << "no README.md";
  std::set<std::string> listed;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    // A "### " heading does not start with "## ", so subheadings leave the section open.
    if (line.starts_with("## ")) inSection = line == "## Command line";
    if (!inSection || !line.starts_with("| `-")) continue;
    // The first cell: `--name VALUE`, or `--help`, `-h`.
    std::string cell = line.substr(1, line.find(" |", 1) - 1);
    for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
      size_t end = cell.find('`', at + 1);
      std::string token = cell.substr(at + 1, end - at - 1);
      listed.insert(token.substr(0, token.find(' ')));
      // Going on from the closing tick makes the next search land on an opening one. For
      // "`--help`, `-h`" the tokens are "--help" and "-h"; without this step the ", " between them
      // would count as a token.
      at = end;
    }
  }
  std::set<std::string> taken;
  for (const headless::CommandLineOption& o : CommandLine::Options()) {
    taken.insert(o.name);
    if (o.alias) taken.insert(o.alias);
    EXPECT_NE(CommandLine::Usage().find(std::string("  ") + o.name), std::string::npos) << o.name;
  }
  EXPECT_EQ(listed, taken);
}

}  // namespace
