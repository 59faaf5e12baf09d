/*
 * Checks the order in which the game's data folder is found, using a small installed layout and a
 * source tree under a temporary root. The environment variable comes first, then the share folder
 * beside the executable's prefix, then the fallback passed in.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, AnInstalledGameReadsTheDataBesideItsPrefix) {
  engine::TempFolder root("spokes-test");
  ASSERT_TRUE(root.ok()) << root.error();
  fs::path prefix = root.path() / "opt" / "games";
  fs::path share = prefix / "share" / "spokes";
  fs::path tree = root.path() / "source" / "content";
  fs::create_directories(prefix / "bin");
  fs::create_directories(share / "data");
  fs::create_directories(tree / "data");
  // Both folders hold the same file, so only the search order decides between them.
  std::ofstream(share / "data" / "bikes.json") << "{}";
  std::ofstream(tree / "data" / "bikes.json") << "{}";
  // No such executable is created: its path alone leads from bin to share/spokes.
  std::string exe = (prefix / "bin" / "spokes").string();
  ::unsetenv("SPOKES_DATA_DIR");

  EXPECT_EQ(engine::DataFolder::Find("data/bikes.json", tree.string(), exe), share.string());
  // Run from the build tree: nothing beside the executable, the source it came from.
  EXPECT_EQ(engine::DataFolder::Find("data/bikes.json", tree.string(), "/nowhere/bin/spokes"),
            tree.string());
  // A folder that lacks the data is passed over.
  EXPECT_EQ(engine::DataFolder::Find("data/other.json", tree.string(), exe), tree.string());

  ::setenv("SPOKES_DATA_DIR", tree.c_str(), 1);
  // The installed folder would match as well, so this result shows that the variable outranks it.
  EXPECT_EQ(engine::DataFolder::Find("data/bikes.json", "/elsewhere", exe), tree.string());
  ::unsetenv("SPOKES_DATA_DIR");
  EXPECT_FALSE(engine::DataFolder::ExecutablePath().empty());
}

}  // namespace
