/*
 * Checks that player settings survive a restart, recover from a damaged file and keep one run's
 * overrides out of the file. The tests share the current settings object, point it at a file in
 * the fixture's private folder, and change it through setters that write at once, with no separate
 * save. Results are checked through the getters, after a reset and reopen, or by parsing the JSON
 * file directly. The last test covers only how the file's location is chosen from the data folder
 * and the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/JsonFile.h"
#include "engine/platform/UserSettings.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;

namespace {

class UserSettingsTest : public platform_test::PlatformFixture {
 protected:
  // Bound before SetUp resets the platform, so it relies on Current() being the same object after
  // a reset.
  UserSettings& settings = UserSettings::Current();
  std::string file = Path("settings.json");
};

TEST_F(UserSettingsTest, AChangeIsWrittenAtOnceAndReadOnTheNextStart) {
  ASSERT_TRUE(settings.Open(file));
  // A missing file is not an error: Open succeeds and the defaults apply.
  EXPECT_FALSE(settings.existed());
  EXPECT_EQ(settings.display(), DisplaySettings());
  DisplaySettings d = settings.display();
  d.width = 1600;
  d.height = 900;
  d.vsync = false;
  d.frameCap = 0;
  ApplyQuality(d, QualityPreset::Low);
  // Hand changes must follow ApplyQuality, which would overwrite them. The quality field does not
  // follow the knobs by itself, so MatchQuality works it out again.
  d.msaa = 2;  // by hand: no preset has these knobs
  d.quality = MatchQuality(d);
  EXPECT_EQ(d.quality, QualityPreset::Custom);
  settings.SetDisplay(d);
  settings.SetTouchControls(TouchControlsMode::Never);
  settings.SetBindings({{"rearBrake", {{"key", "Z"}}}});

  // Reset clears memory but leaves the file alone, so what follows must come from disk.
  settings.Reset();
  ASSERT_TRUE(settings.Open(file));
  EXPECT_TRUE(settings.existed());
  EXPECT_EQ(settings.display(), d);
  EXPECT_EQ(settings.touchControls(), TouchControlsMode::Never);
  EXPECT_EQ(settings.bindings()["rearBrake"]["key"], "Z");
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(UserSettingsTest, PresetsSetTheirKnobsAndKnownKnobsNameTheirPreset) {
  for (QualityPreset q : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}) {
    DisplaySettings d;
    // Starts one knob at zero, so a preset that wants another number matches only if ApplyQuality
    // really sets it.
    d.shadowMaps = 0;
    ApplyQuality(d, q);
    EXPECT_EQ(MatchQuality(d), q) << QualityName(q);
    EXPECT_EQ(ParseQuality(QualityName(q)), q);
  }
  DisplaySettings low, high;
  ApplyQuality(low, QualityPreset::Low);
  ApplyQuality(high, QualityPreset::High);
  // Low draws less of everything.
  EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
  EXPECT_LT(low.msaa, high.msaa);
  EXPECT_LT(low.anisotropy, high.anisotropy);
  EXPECT_LT(low.sceneryDensity, high.sceneryDensity);
  EXPECT_LT(low.drawDistance, high.drawDistance);
  EXPECT_EQ(ParseQuality("ULTRA"), std::nullopt);
}

// A damaged file: the defaults (or the defaults of the bad values alone)
// stand in, the log names the file, and the file is good again.
TEST_F(UserSettingsTest, ADamagedFileFallsBackToDefaultsAndIsWrittenAgain) {
  struct Case {
    std::string text;
    // Text the log must contain for this case.
    const char* why;
    // True when the file parses well enough for its vsync of false to be kept; the default is
    // true, hence the negation in the check below.
    bool vsyncKept;
  } cases[] = {
      {"{\"display\": {\"vsync\": false", "line", false},
      {"[1, 2]", "no settings object", false},
      {"{\"display\": {\"vsync\": false, \"msaa\": 3, \"window\": [10, 10]}}", "msaa 3", true},
      {"{\"display\": {\"vsync\": false, \"quality\": \"ultra\", \"drawDistance\": -3}}", "quality",
       true},
      {"{\"display\": {\"vsync\": false, \"frameCap\": -5}, \"touchControls\": 7}", "frameCap",
       true},
      {"{\"display\": 5, \"bindings\": []}", "display is not an object", false},
      {std::string(300 * 1024, ' '), "far too big", false},
      {std::string("\0\xff\xfe", 3), "", false},
  };
  for (const Case& c : cases) {
    // Restarts the capture so an earlier case's message cannot satisfy this one.
    Log::BeginCapture();
    WriteFile(file, c.text);
    ASSERT_TRUE(settings.Open(file));
    DisplaySettings d = settings.display();
    EXPECT_EQ(d.vsync, !c.vsyncKept) << c.why;
    EXPECT_EQ(d.msaa, DisplaySettings().msaa) << c.why;
    // The default width, even where the file asks for a 10 by 10 window.
    EXPECT_EQ(d.width, 1280) << c.why;
    EXPECT_TRUE(Log::Contains("Settings: " + file + " is damaged")) << c.why;
    EXPECT_TRUE(Log::Contains(c.why)) << c.why;
    std::string error;
    auto j = JsonFile::Read(file, error);
    ASSERT_TRUE(j && j->is_object()) << c.why << ": " << error;
    // Open has already rewritten the file, which now matches the settings in memory.
    EXPECT_EQ(*j, settings.ToJson()) << c.why;
  }
}

TEST_F(UserSettingsTest, OneRunsOptionsShowButAreNeverWritten) {
  ASSERT_TRUE(settings.Open(file));
  settings.OverrideWindow(1920, 1080);
  settings.OverrideFullscreen(true);
  settings.OverrideQuality(QualityPreset::Low);
  DisplaySettings d = settings.display();
  EXPECT_EQ(d.width, 1920);
  EXPECT_TRUE(d.fullscreen);
  EXPECT_EQ(d.quality, QualityPreset::Low);
  EXPECT_EQ(d.msaa, 1);
  // Another setting changed in the run keeps the run's own.
  d.vsync = false;
  // d still carries the run's window, fullscreen and preset, yet only the vsync change may reach
  // the file; the other values written are the player's own.
  settings.SetDisplay(d);
  EXPECT_EQ(settings.display().quality, QualityPreset::Low);
  std::string error;
  auto j = JsonFile::Read(file, error);
  ASSERT_TRUE(j) << error;
  EXPECT_EQ((*j)["display"]["vsync"], false);
  EXPECT_EQ((*j)["display"]["quality"], "high");
  EXPECT_EQ((*j)["display"]["window"], nlohmann::ordered_json::array({1280, 720}));
  EXPECT_EQ((*j)["display"]["fullscreen"], false);
  // A knob set by hand replaces the run's preset with what was shown.
  d.anisotropy = 2;
  // Low with anisotropy 2 matches no preset, so the file takes all the quality knobs as shown:
  // msaa 1 and no shadow maps from Low, plus the new anisotropy.
  d.quality = MatchQuality(d);
  settings.SetDisplay(d);
  j = JsonFile::Read(file, error);
  EXPECT_EQ((*j)["display"]["quality"], "custom");
  EXPECT_EQ((*j)["display"]["msaa"], 1);
  EXPECT_EQ((*j)["display"]["anisotropy"], 2);
  EXPECT_EQ((*j)["display"]["shadowMaps"], 0);
}

TEST_F(UserSettingsTest, TheFileSitsBesideAGivenDataFolderElseInTheConfigurationFolder) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Copies the values now, because setenv and unsetenv may invalidate the pointers getenv
  // returned. Afterwards the pointers serve only to tell whether each variable was set.
  std::string savedHome = home ? home : "", savedXdg = xdg ? xdg : "";
  EXPECT_EQ(UserSettings::PathFor("/tmp/d"), "/tmp/d/settings.json");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(UserSettings::PathFor(""), "/cfg/spokes/settings.json");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks, and the path falls back
  // to .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(UserSettings::PathFor(""), "/home/p/.config/spokes/settings.json");
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  // With neither variable there is no place for the file, which an empty path reports.
  EXPECT_EQ(UserSettings::PathFor(""), "");
  // The environment belongs to the whole process, so later tests would see these changes. A
  // variable that was unset at the start is already unset again here.
  if (home) setenv("HOME", savedHome.c_str(), 1);
  if (xdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
