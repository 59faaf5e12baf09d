#include "engine/platform/DeviceClock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// The clock's time points count nanoseconds, about 292 years either side of
// 1970: moves add up in hours, and the clock shows them only as far as two
// centuries, so no move, however large, can overflow it, and moving back
// and then forward by the same hours returns it to where it was.
constexpr double kMaxShownHours = 200 * 365.25 * 24;

struct ClockState {
  double movedHours = 0;
  std::optional<DeviceClock::TimePoint> frozenAt;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::Now() {
  const ClockState& s = State();
  TimePoint base = s.frozenAt ? *s.frozenAt : std::chrono::system_clock::now();
  const double hours = std::clamp(s.movedHours, -kMaxShownHours, kMaxShownHours);
  return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double, std::ratio<3600>>(hours));
}

std::tm DeviceClock::LocalNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

void DeviceClock::Move(double hours) {
  if (std::isfinite(hours)) State().movedHours += hours;
}

void DeviceClock::Freeze(TimePoint at) {
  State().frozenAt = at;
  State().movedHours = 0;
}

void DeviceClock::Reset() {
  State() = ClockState();
}

double DeviceClock::movedHours() {
  return State().movedHours;
}

}  // namespace engine
