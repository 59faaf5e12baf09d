/*
 * Checks that resources are found only under the root that was set, and that JSON files are read
 * with exact error positions and replaced whole. The Resources tests build a small tree, point the
 * root at part of it and ask by name, while the JsonFile tests pass full paths and need no root.
 * Reads that fail give an empty optional; Resources logs a refused name, whereas JsonFile fills
 * the caller's error string.
 */
#include <filesystem>
#include <string>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/PlatformFixture.h"

using engine::JsonFile;
using engine::Log;
using engine::Resources;

namespace platform_test {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public PlatformFixture {};

TEST_F(ResourcesTest, ReadsFilesByNameUnderTheRoot) {
  fs::create_directories(Path("root/data"));
  WriteFile(Path("root/data/level.json"), "{\"a\": 1}");
  // The length is passed because the first byte is nul; from the pointer alone the string would be
  // empty.
  WriteFile(Path("root/raw.bin"), std::string("\x00\x01\xff", 3));
  Resources::SetRoot(Path("root"));

  EXPECT_TRUE(Resources::Exists("data/level.json"));
  EXPECT_TRUE(Resources::Exists("./data/level.json"));
  EXPECT_FALSE(Resources::Exists("data"));  // a folder is no resource
  EXPECT_FALSE(Resources::Exists("data/missing.json"));
  EXPECT_EQ(Resources::ReadText("data/level.json"), "{\"a\": 1}");
  EXPECT_EQ(Resources::ReadBytes("raw.bin"), (std::vector<std::uint8_t>{0, 1, 255}));
  EXPECT_EQ(Resources::ReadText("missing"), std::nullopt);
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefused) {
  fs::create_directories(Path("root/data"));
  // From root/data, both ../../secret and the absolute path lead to this existing file, so they
  // fail because of the name and not for want of a file.
  WriteFile(Path("secret"), "outside");
  WriteFile(Path("root/data/inside"), "inside");
  Resources::SetRoot(Path("root/data"));
  const std::string names[] = {
      "../secret", "../../secret", "x/../../secret", "..", Path("secret"), "/etc/passwd", ""};
  for (const std::string& name : names) {
    // Restarted for each name, so an earlier refusal cannot satisfy the check.
    Log::BeginCapture();
    EXPECT_FALSE(Resources::Exists(name)) << name;
    EXPECT_EQ(Resources::ReadText(name), std::nullopt) << name;
    EXPECT_TRUE(Log::Contains("Resources: refused")) << name;
  }
}

TEST_F(ResourcesTest, JsonParseErrorNamesFileLineAndColumn) {
  std::string path = Path("bad.json");
  WriteFile(path, "{\n  \"a\": 1,\n  \"b\": ]\n}\n");
  std::string error;
  EXPECT_EQ(JsonFile::Read(path, error), std::nullopt);
  // Columns count from 1: two blanks, the three characters of "b", a colon and a blank put the
  // bracket at column 8.
  EXPECT_EQ(error.rfind(path + ": line 3, column 8: ", 0), 0u) << error;

  error.clear();
  EXPECT_EQ(JsonFile::Read(Path("missing.json"), error), std::nullopt);
  EXPECT_NE(error.find(Path("missing.json")), std::string::npos) << error;
}

TEST_F(ResourcesTest, JsonWriteReplacesTheFileWholeAndKeepsMemberOrder) {
  std::string path = Path("out.json");
  // Longer than the new JSON, so overwriting in place without truncation would leave a tail that
  // breaks the parse.
  WriteFile(path, "old content that is longer than the new one");
  nlohmann::ordered_json doc;
  // Added against the alphabet, so a sorting JSON type would be noticed.
  doc["zebra"] = 1;
  doc["apple"] = "it's \"quoted\"";
  std::string error;
  ASSERT_TRUE(JsonFile::Write(path, doc, error)) << error;

  auto back = JsonFile::Read(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->dump(), R"({"zebra":1,"apple":"it's \"quoted\""})");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "temporary file left behind";

  EXPECT_FALSE(JsonFile::WriteTextAtomic(Path("no/such/folder/x.json"), "{}", error));
  EXPECT_NE(error.find(Path("no/such/folder/x.json")), std::string::npos) << error;
}

}  // namespace
}  // namespace platform_test
