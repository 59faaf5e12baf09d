#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/TempFolder.h"

namespace spokes::test {

// A folder under the system temp dir, removed with everything in it.
class TempDir : public engine::TempFolder {
 public:
  TempDir() : engine::TempFolder("spokes-test") {}
};

// Fresh engine, a temporary data folder and a captured log per test. Any
// error line the test did not announce with ExpectError fails it.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Advances `count` frames of `dt` real seconds each.
  void Frames(int count, float dt = 1.0f / 60.0f);
  // Advances at least `seconds` of real time in frames of `dt`.
  void Advance(float seconds, float dt = 1.0f / 60.0f);
  // Declares that an error line containing `fragment` is expected.
  void ExpectError(std::string fragment) { expectedErrors_.push_back(std::move(fragment)); }
  bool LogContains(const std::string& fragment) const;
  // Recreates the engine (a restart of the game), keeping the data folder.
  void RestartEngine();

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<TempDir> data_;

 private:
  static void ResetProcessState();
  std::vector<std::string> expectedErrors_;
};

}  // namespace spokes::test
