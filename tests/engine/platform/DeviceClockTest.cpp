#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/DeviceClock.h"

namespace platform_test {
namespace {

using engine::DeviceClock;

// A player's script may move the clock by any amount, as often as it likes:
// the clock never overflows, and moving back the same hours returns it.
TEST(DeviceClock, MovesOfAnySizeAddUpAndComeBack) {
  const DeviceClock::TimePoint start = std::chrono::system_clock::from_time_t(1'800'000'000);
  DeviceClock::Freeze(start);
  for (int i = 0; i < 3; ++i)
    DeviceClock::Move(-1e6);
  EXPECT_LT(DeviceClock::Now(), start - std::chrono::hours(1'000'000));
  EXPECT_GT(DeviceClock::Now().time_since_epoch().count(),
            DeviceClock::TimePoint::min().time_since_epoch().count() / 2);
  for (int i = 0; i < 3; ++i)
    DeviceClock::Move(1e6);
  DeviceClock::Move(24);
  EXPECT_EQ(DeviceClock::Now(), start + std::chrono::hours(24));
  EXPECT_DOUBLE_EQ(DeviceClock::movedHours(), 24);
  DeviceClock::Reset();
}

}  // namespace
}  // namespace platform_test
