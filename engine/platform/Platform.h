#pragma once

namespace engine {

// The platform layer's process-wide state in one place, so each test starts
// from a clean process.
class Platform {
 public:
  // Closes the store, forgets opened addresses, the quit request, the data
  // folder and log file, reachability, screen settings, the vibration count
  // and the resource root.
  static void ResetForTests();
};

}  // namespace engine
