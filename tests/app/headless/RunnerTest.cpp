/*
 * Runs whole scripts through a headless Runner and checks the exit code, the two output streams
 * and what the scene saw. The scene is a probe built by BuildProbe, which notes the network state
 * and a random number in g_seen and adds a Quitter that can end the game at a chosen frame. A test
 * sets g_seen.quitAtFrame before calling Run and reads the rest afterwards.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

using headless::Runner;

namespace {

// What the scene saw while it was being built, and a way for it to quit.
struct Seen {
  bool reachable = true;
  float random = -1;
  // Frames are counted from 1, so -1 never matches and the game runs on.
  int quitAtFrame = -1;
};
// Global because the scene builder is a plain function with no arguments to carry it.
Seen g_seen;

struct Quitter : engine::Behaviour {
  int frames = 0;
  void Update() override {
    if (++frames == g_seen.quitAtFrame) engine::Application::Quit();
  }
};

void BuildProbe() {
  g_seen.reachable =
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  g_seen.random = engine::Random::value();
  engine::GameObject::Create("quitter")->AddComponent<Quitter>();
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::Register("RunnerProbe", &BuildProbe);
    g_seen = {};
  }
  void TearDown() override { engine::Platform::ResetForTests(); }

  // Writes the script to a file and runs it. The unnamed stream closes at the end of its
  // statement, so the text is on disk before the Runner opens it. The output streams are emptied,
  // so they hold the latest run only.
  int Run(const std::string& script) {
    std::string path = (dir_.path() / "script.txt").string();
    std::ofstream(path) << script;
    engine::LaunchOptions options;
    options.headless = true;
    options.tempData = true;
    options.scene = "RunnerProbe";
    options.scriptPath = path;
    out_.str("");
    err_.str("");
    Runner runner(out_, err_);
    return runner.Run(options);
  }

  spokes::test::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_F(RunnerTest, LeadingSeedAndNetLinesApplyBeforeTheFirstScene) {
  ASSERT_EQ(Run("seed 5\nnet off\nframes 1\n"), Runner::kOk) << err_.str();
  EXPECT_FALSE(g_seen.reachable);
  // Copied now, since the next run overwrites g_seen.
  float first = g_seen.random;
  ASSERT_EQ(Run("seed 5\nframes 1\n"), Runner::kOk) << err_.str();
  // The first run's "net off" must not carry over into this one.
  EXPECT_TRUE(g_seen.reachable);
  EXPECT_EQ(g_seen.random, first);  // the same seed, the same run
}

TEST_F(RunnerTest, GameQuittingWithLinesLeftFailsTheRun) {
  g_seen.quitAtFrame = 3;
  EXPECT_EQ(Run("frames 10\nexpect frame == 11\n"), Runner::kFailed);
  EXPECT_NE(err_.str().find("line 2: not run: the game quit"), std::string::npos) << err_.str();
  // Quitting as the script's last word is a normal end.
  EXPECT_EQ(Run("frames 10\n"), Runner::kOk) << err_.str();
  // A remaining quit does not count as a line left undone, as the game has already done what it
  // asks.
  EXPECT_EQ(Run("frames 10\nquit\n"), Runner::kOk) << err_.str();
}

TEST_F(RunnerTest, DumpIsOneJsonLinePerDumpLine) {
  ASSERT_EQ(Run("dump\nframes 2\ndump\n"), Runner::kOk) << err_.str();
  std::istringstream lines(out_.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    auto dump = nlohmann::json::parse(line);
    EXPECT_EQ(dump["scene"], "RunnerProbe");
    // The scene has had one frame before the first script line runs; two more make 3.
    EXPECT_EQ(dump["frame"], count == 0 ? 1 : 3);
    ++count;
  }
  EXPECT_EQ(count, 2);
}

}  // namespace
