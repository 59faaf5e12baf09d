#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/session/GameSession.h"
#include "app/session/LevelTool.h"
#include "content/data/ContentFolder.h"
#include "content/levels/LevelLoader.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// --time-levels measures the levels it reads and writes their times beside
// them: a data folder given by SPOKES_DATA_DIR gets the table, and the
// source tree is left alone. The folder's sets are empty, so nothing is
// ridden.
TEST(LevelTool, TimeLevelsWritesWhereTheLevelsAreRead) {
  spokes::test::TempDir dir;
  fs::copy(fs::path(SPOKES_CONTENT_DIR) / "data", dir.path() / "data", fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(dir.path() / "data" / "levels"))
    if (entry.path().filename() != "reference_times.json")
      std::ofstream(entry.path(), std::ios::trunc) << "{\"levels\": []}\n";
  fs::remove(dir.path() / "data" / "levels" / "reference_times.json");
  ::setenv("SPOKES_DATA_DIR", dir.str().c_str(), 1);
  const std::string folder = content::ContentFolder();
  ::unsetenv("SPOKES_DATA_DIR");
  // The folder is found once a run: another test in this process may have
  // fixed it on the source tree already, where this must never write.
  if (folder != dir.str()) GTEST_SKIP() << "the content folder was fixed before this test";
  content::LevelLoader::Reset();

  const fs::path shipped = fs::path(SPOKES_CONTENT_DIR) / "data/levels/reference_times.json";
  const std::string before = ReadAll(shipped);
  engine::LaunchOptions options;
  options.timeLevels = true;
  std::ostringstream out, err;
  const int code = session::RunLevelTool(options, out, err);
  const std::string after = ReadAll(shipped);
  if (after != before) std::ofstream(shipped, std::ios::binary | std::ios::trunc) << before;
  engine::Platform::ResetForTests();
  content::LevelLoader::Reset();

  EXPECT_EQ(code, session::kOk) << err.str();
  EXPECT_EQ(after, before) << "the source tree's table was written";
  const std::string written = ReadAll(dir.path() / "data" / "levels" / "reference_times.json");
  EXPECT_NE(written.find("\"note\""), std::string::npos) << written;
  EXPECT_NE(out.str().find(dir.str()), std::string::npos) << out.str();
}

}  // namespace
