#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Scene.h"
#include "tests/app/desktop/DesktopSceneFixture.h"

namespace {

using spokes::test::Picture;

// The game executable in its window, driven by a script, as a player on a
// desktop would see it.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs these under Xvfb";
  }
  // Blocks until the game exits and returns the status from std::system, where 0 means it ran and
  // reported success. The shell splits the command, so args may carry several options, but the
  // paths must hold no spaces.
  int RunGame(const std::string& script, const std::string& args) {
    std::string scriptPath = dir.str() + "/run.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(SPOKES_EXE) + " --temp-data --script " + scriptPath + " " + args +
                      " > " + dir.str() + "/out.txt 2>&1";
    return std::system(cmd.c_str());
  }
  std::string Output() {
    std::ifstream in(dir.str() + "/out.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  spokes::test::TempDir dir;
};

TEST_F(GameWindowTest, BootsToTheFirstSceneAndTakesItsPicture) {
  const char* keep = std::getenv("SPOKES_SHOT_DIR");
  std::string shot = (keep ? std::string(keep) : dir.str()) + "/menu.png";
  int rc = RunGame("expect ui.visible != []\nwait 1\n", "--screenshot " + shot + " --after 0.5");
  ASSERT_EQ(rc, 0) << Output();
  Picture pic;
  ASSERT_TRUE(pic.Load(shot)) << Output();
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  // A screen of UI: mostly its background, with a fair number of pixels
  // (panels, letters) far from the colour in the top-left corner.
  const unsigned char* bg = pic.rgb.data();
  auto differs = [&](int r, int g, int b) {
    // Sums the distances of the three channels. Against a corner of (20, 20, 20), a pixel of (60,
    // 50, 40) gives 40 + 30 + 20 = 90 and does not count yet.
    return std::abs(r - bg[0]) + std::abs(g - bg[1]) + std::abs(b - bg[2]) > 90;
  };
  double share = pic.Share(0, 0, 1, 1, differs);
  EXPECT_GT(share, 0.01);
  // The lower bound catches a blank screen, this one a corner pixel that does not stand for the
  // background.
  EXPECT_LT(share, 0.95);
  // Letters are small: many short runs of differing pixels along a row.
  int edges = 0;
  // Samples every fourth row, 180 of the 720, and counts changes between a pixel and its left
  // neighbour. A stroke crossed by a row gives two, so about a hundred crossings are enough.
  for (int y = 0; y < pic.height; y += 4)
    for (int x = 1; x < pic.width; ++x) {
      const unsigned char* a = &pic.rgb[(static_cast<size_t>(y) * pic.width + x - 1) * 3];
      const unsigned char* b = a + 3;
      edges += differs(a[0], a[1], a[2]) != differs(b[0], b[1], b[2]);
    }
  EXPECT_GT(edges, 200) << "no text to be seen";
}

TEST_F(GameWindowTest, RidesTheTestTrackInTheWindow) {
  if (!engine::SceneManager::IsRegistered("BikeTestTrack"))
    GTEST_SKIP() << "the test track is not in this build yet";
  const char* keep = std::getenv("SPOKES_SHOT_DIR");
  std::string shot = (keep ? std::string(keep) : dir.str()) + "/track.png";
  int rc = RunGame("scene BikeTestTrack\nkey down Up\nwait 2\nkey up Up\nwait 0.5\n",
                   "--screenshot " + shot + " --after 2");
  ASSERT_EQ(rc, 0) << Output();
  Picture pic;
  ASSERT_TRUE(pic.Load(shot)) << Output();
  // Blue has to lead red as well as be bright: grey (200, 200, 200) fails the first test, dark
  // blue (10, 20, 100) the second.
  auto sky = [](int r, int g, int b) { return b > r + 20 && b > 120; };
  auto dark = [](int r, int g, int b) { return r + g + b < 30; };
  EXPECT_GT(pic.Share(0, 0, 1, 0.1, sky), 0.5) << "sky at the top";
  EXPECT_LT(pic.Share(0, 0, 1, 1, dark), 0.5) << "the scene is drawn, not a black window";
}

}  // namespace

namespace {

// The window opens as the settings file says, a run's options go over it
// for that run alone, and a screenshot shows the size asked for.
TEST_F(GameWindowTest, TheWindowFollowsTheSettingsFileAndTheRunsOptions) {
  std::string data = dir.str() + "/data";
  std::filesystem::create_directories(data);
  std::ofstream(data + "/settings.json")
      << R"({"display": {"window": [960, 540], "quality": "medium"}})";
  auto run = [&](const std::string& script, const std::string& args, int w, int h) {
    std::string shot = dir.str() + "/shot.png";
    std::filesystem::remove(shot);
    std::string scriptPath = dir.str() + "/run.txt";
    std::ofstream(scriptPath) << script << "wait 1\n";
    std::string cmd = std::string(SPOKES_EXE) + " --data-dir " + data + " --script " + scriptPath +
                      " --screenshot " + shot + " --after 0.5 " + args + " > " + dir.str() +
                      "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Output();
    Picture pic;
    ASSERT_TRUE(pic.Load(shot)) << Output();
    EXPECT_EQ(pic.width, w) << args;
    EXPECT_EQ(pic.height, h) << args;
  };
  run("expect settings.display.quality == \"medium\"\n", "", 960, 540);
  run("expect settings.display.quality == \"low\"\nexpect settings.display.msaa == 1\n",
      "--window 800x450 --quality low", 800, 450);
  // Nothing of that run was kept.
  run("expect settings.display.quality == \"medium\"\n", "", 960, 540);
}

}  // namespace
