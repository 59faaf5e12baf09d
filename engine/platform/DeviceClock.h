#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace engine {

// The device's wall clock: the date and time the player's device shows.
// Everything that counts days (the daily rewards) reads it here and nowhere
// else, so a script or a test can move it as a player would move the
// device's clock. It is not the game's time: it jumps when moved and may
// go backwards.
class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // The device's local date and time now.
  static std::tm LocalNow();
  // Moves the clock by `hours` (negative: back), as setting the device's
  // clock would; moves add up.
  static void Move(double hours);
  // The clock stops at `at` and then moves only when told: tests that must
  // name the hour of a claim.
  static void Freeze(TimePoint at);
  // Back to the device's own clock with no move.
  static void Reset();
  // How far the clock has been moved, in hours.
  static double movedHours();
};

}  // namespace engine
