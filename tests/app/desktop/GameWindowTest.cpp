#include <gtest/gtest.h>

#include <cstdlib>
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
  int RunGame(const std::string& script, const std::string& args) {
    std::string scriptPath = dir.str() + "/run.txt";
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
  int rc = RunGame(
      "until ui.visible contains DemoButton 5\n"
      "click DemoButton\n"
      "expect ui.text.DemoCounter == \"Clicks: 1\"\n"
      "wait 1\n",
      "--screenshot " + shot + " --after 0.5");
  ASSERT_EQ(rc, 0) << Output();
  Picture pic;
  ASSERT_TRUE(pic.Load(shot)) << Output();
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  // The counter's white letters above the blue button.
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto blue = [](int r, int g, int b) { return b > 180 && r < 100; };
  EXPECT_GT(pic.Share(0.42, 0.3, 0.58, 0.4, white), 0.05);
  EXPECT_GT(pic.Share(0.4, 0.55, 0.6, 0.65, blue), 0.5);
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
  auto sky = [](int r, int g, int b) { return b > r + 20 && b > 120; };
  auto dark = [](int r, int g, int b) { return r + g + b < 30; };
  EXPECT_GT(pic.Share(0, 0, 1, 0.1, sky), 0.5) << "sky at the top";
  EXPECT_LT(pic.Share(0, 0, 1, 1, dark), 0.5) << "the scene is drawn, not a black window";
}

}  // namespace
