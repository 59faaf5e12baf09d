#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"

namespace platform_test {

// A clean platform layer, a private folder on disk and captured log lines for
// every test.
class PlatformFixture : public testing::Test {
 protected:
  void SetUp() override {
    engine::Platform::ResetForTests();
    ASSERT_TRUE(folder_.ok()) << folder_.error();
    engine::Log::BeginCapture();
  }
  void TearDown() override {
    engine::Log::EndCapture();
    engine::Platform::ResetForTests();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
  }

  // Lines at warning or above, so a test can insist there were none.
  static int Complaints() {
    int n = 0;
    for (const auto& line : engine::Log::Captured())
      if (line.level >= engine::LogLevel::Warning) ++n;
    return n;
  }

  engine::TempFolder folder_{"spokes-test"};
  std::filesystem::path dir_ = folder_.path();
};

}  // namespace platform_test
