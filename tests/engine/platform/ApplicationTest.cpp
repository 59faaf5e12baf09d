/*
 * Covers application start-up, the choice of data folder, the filter for opened addresses and the
 * reset of recorded platform state. Each test works below a folder from the fixture and reads
 * results from Application, the captured log or the disk. Environment variables are process-wide,
 * so the fixture here remembers the ones a test changes and puts them back in TearDown. A
 * successful Init has to come before calls that need the data path.
 */
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Vibration.h"
#include "tests/engine/platform/PlatformFixture.h"

using engine::Application;
using engine::ApplicationOptions;
using engine::Log;

namespace platform_test {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public PlatformFixture {
 protected:
  // Sets or clears an environment variable for the length of one test.
  void SetEnv(const char* name, const char* value) {
    // Only the first call for a name saves the old value. A test that sets the same variable
    // several times would otherwise restore its own last setting.
    if (!saved_.count(name)) {
      const char* old = getenv(name);
      // nullopt marks a variable that was not set at all, which differs from one set to an empty
      // string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // A null value removes the variable.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    PlatformFixture::TearDown();
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(ApplicationTest, CreatesAMissingDataFolderAndLogsIntoIt) {
  std::string folder = Path("a/b/data");
  ASSERT_TRUE(Application::Init({folder, true}));
  EXPECT_EQ(Application::persistentDataPath(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  Log::Info("first line in the file");
  // Read while the log is still in use, so a line has to reach the disk without the file being
  // closed.
  EXPECT_NE(ReadFile(folder + "/spokes.log").find("first line in the file"), std::string::npos);
  // The log must be the only entry: start-up may leave no other file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgThenHome) {
  const std::string xdg = Path("xdg"), home = Path("home");
  const std::string fromHome = home + "/.local/share/spokes";
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  } cases[] = {
      {xdg, xdg + "/spokes"},
      {std::nullopt, fromHome},
      {"", fromHome},
      {"relative/xdg", fromHome},  // not absolute, so not valid
  };
  // HOME points into the test's own folder, so the fallback cases leave the real home directory
  // alone.
  SetEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    // An unset variable is passed as null and cleared, while "" is really set; both must fall back
    // to HOME.
    SetEnv("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    // Init is called again for each case with no reset between, so a later call has to replace the
    // earlier path.
    ASSERT_TRUE(Application::Init({"", true})) << Application::lastError();
    EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST_F(ApplicationTest, UnusableDataFolderIsAClearError) {
  WriteFile(Path("file"), "a regular file");
  // A directory cannot be created below a regular file, which makes Init fail whatever the user's
  // rights.
  std::string folder = Path("file/data");
  EXPECT_FALSE(Application::Init({folder, true}));
  EXPECT_NE(Application::lastError().find(folder), std::string::npos) << Application::lastError();
  auto lines = Log::Captured();
  // One failure gives exactly one log line, with the same text that lastError returns.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_EQ(lines[0].text, Application::lastError());
  // A failed Init leaves no half-set path behind.
  EXPECT_EQ(Application::persistentDataPath(), "");
}

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebAndStoreAddresses) {
  ASSERT_TRUE(Application::Init({Path("data"), true}));
  const char* allowed[] = {
      "http://example.com",
      "https://play.google.com/store/apps/details?id=com.spokes.game&hl=en",
      "HTTPS://example.com/a#b",
      "market://details?id=com.spokes.game",
      "itms-apps://itunes.example/app/id1",
      "itms-apps:app/id1",
  };
  // These have a missing or unlisted scheme, nothing where the host or target belongs, or a
  // character such as a space, newline, semicolon, pipe, backtick or "$(". The allowed list shows
  // that "?", "&", "=" and "#" pass and that the scheme's case does not matter.
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,hi",
      "https://x; rm -rf /",
      "https://x;rm",
      "http://a b",
      "https://a\nb",
      "https://x/$(id)",
      "https://x/`id`",
      "https://x|sh",
      "-https://x",
      "https://",
      "https:///path",
      "market:",
      "ftp://example.com",
      "example.com",
  };
  for (const char* url : allowed)
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  EXPECT_EQ(Complaints(), 0);
  for (const char* url : refused) {
    // A new capture for each address keeps an earlier refusal from satisfying the check below.
    Log::BeginCapture();
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(Log::Contains("OpenURL refused")) << url;
  }
  // Opened addresses are kept unchanged and in call order, and refused ones leave no entry.
  EXPECT_EQ(Application::openedUrls(),
            std::vector<std::string>(std::begin(allowed), std::end(allowed)));
}

TEST_F(ApplicationTest, ResetForTestsClearsEveryRecordedState) {
  // Everything checked after the reset is first moved off its default here, or the reset could do
  // nothing and still pass.
  ASSERT_TRUE(Application::Init({Path("data"), true}));
  ASSERT_TRUE(engine::KeyValueStore::Open(Application::persistentDataPath()));
  Application::OpenURL("https://example.com");
  Application::Quit();
  Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Application::targetFrameRate = 60;
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  engine::Vibration::Vibrate();
  engine::Vibration::Vibrate(100);
  // A call without a duration counts too.
  EXPECT_EQ(engine::Vibration::count(), 2);
  EXPECT_EQ(engine::Vibration::lastMilliseconds(), 100);
  EXPECT_TRUE(Log::Contains("Vibration: 100 ms"));
  EXPECT_TRUE(Application::quitRequested());

  engine::Platform::ResetForTests();
  EXPECT_FALSE(engine::KeyValueStore::IsOpen());
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::internetReachability(),
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::targetFrameRate, -1);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(engine::Vibration::count(), 0);
  EXPECT_EQ(Application::persistentDataPath(), "");
  // The log file is let go, so nothing more lands in it.
  Log::Info("after reset");
  // Application no longer knows the folder, so the test builds the path itself.
  EXPECT_EQ(ReadFile(Path("data/spokes.log")).find("after reset"), std::string::npos);
}

}  // namespace
}  // namespace platform_test
