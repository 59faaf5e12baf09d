#pragma once

#include <gtest/gtest.h>

namespace spokes::test {

// Registers a layer's scenes, dump sections and commands before the first
// test, as the game does at start. One per test program:
//   const auto* kTypes = testing::AddGlobalTestEnvironment(
//       new spokes::test::TypesEnvironment(&content::RegisterScenesSectionsAndWords));
class TypesEnvironment : public testing::Environment {
 public:
  explicit TypesEnvironment(void (*registerTypes)()) : registerTypes_(registerTypes) {}
  void SetUp() override { registerTypes_(); }

 private:
  void (*registerTypes_)();
};

}  // namespace spokes::test
