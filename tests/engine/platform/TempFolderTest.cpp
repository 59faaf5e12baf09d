/*
 * Checks the life of a temporary folder: made with access for its owner only, handed on by a move,
 * and deleted with its contents when the owning object goes out of scope, while an unusable base
 * yields an object that is not ok and names the base.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(TempFolder, IsPrivateUniqueAndGoesWithItsContents) {
  fs::path kept;
  {
    engine::TempFolder a("spokes-test"), b("spokes-test");
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_NE(a.path(), b.path());
    struct stat st {};
    ASSERT_EQ(::stat(a.str().c_str(), &st), 0);
    // The mask keeps the nine permission bits; 0700 gives group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::create_directories(a.path() / "sub");
    std::ofstream(a.path() / "sub" / "file") << "data";

    engine::TempFolder moved = std::move(a);
    EXPECT_FALSE(a.ok());  // the moved-from folder no longer owns it
    // Copied out so the path can be tested after its owner is gone.
    kept = moved.path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolder, AnUnusableBaseSaysWhy) {
  engine::TempFolder bad("spokes-test", "/nonexistent-spokes-base");
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(bad.path().empty());
  EXPECT_NE(bad.error().find("/nonexistent-spokes-base"), std::string::npos) << bad.error();
}

}  // namespace
