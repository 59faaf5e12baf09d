/*
 * Gives the wall-clock time as a base, either the system clock or a frozen instant, plus an offset
 * that Move adds to. The state is shared by the whole process and has no lock.
 */
#include "engine/platform/DeviceClock.h"

#include <optional>

namespace engine {

namespace {

struct ClockState {
  std::chrono::system_clock::duration moved{};
  std::optional<DeviceClock::TimePoint> frozenAt;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::Now() {
  const ClockState& s = State();
  // The offset applies to a frozen base too, so Move still works after Freeze.
  TimePoint base = s.frozenAt ? *s.frozenAt : std::chrono::system_clock::now();
  return base + s.moved;
}

std::tm DeviceClock::LocalNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

void DeviceClock::Move(double hours) {
  // Fractions count: 1.5 hours moves the clock 90 minutes.
  State().moved += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double, std::ratio<3600>>(hours));
}

void DeviceClock::Freeze(TimePoint at) {
  State().frozenAt = at;
  // Dropping earlier moves makes Now return exactly the frozen instant.
  State().moved = {};
}

void DeviceClock::Reset() {
  State() = ClockState();
}

double DeviceClock::movedHours() {
  return std::chrono::duration<double, std::ratio<3600>>(State().moved).count();
}

}  // namespace engine
