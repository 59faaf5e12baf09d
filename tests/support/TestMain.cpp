#include <gtest/gtest.h>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log through capture; echo only what a person debugging a
  // failure needs to see.
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  return RUN_ALL_TESTS();
}
