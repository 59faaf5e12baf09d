#pragma once

namespace engine {

// The device's vibration motor. A desktop has none, so a request is counted
// and logged; tests read the count.
class Vibration {
 public:
  static constexpr int kDefaultMilliseconds = 400;

  static void Vibrate() { Vibrate(kDefaultMilliseconds); }
  static void Vibrate(int milliseconds);
  static int count();
  static int lastMilliseconds();
  static void Reset();
};

}  // namespace engine
