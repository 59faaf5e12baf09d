#pragma once

#include "engine/core/Behaviour.h"

class LowMemoryCheck;

// Listens for the system's low-memory warning while its scene runs, and lets
// go of what nothing uses any more.
class LowMemoryTrigger : public engine::Behaviour {
 public:
  static inline bool isLowMemory = false;

  // The system's low-memory warning: tells every listening component.
  static void NotifyLowMemory();
  static int listenerCount();
  // The run-long checks hear the same warning.
  static void Listen(LowMemoryCheck* check);
  static void StopListening(LowMemoryCheck* check);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLowMemory();
  bool listening_ = false;
};
