#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The game's wrapper around the analytics SDK: resolves its dependencies at
// start and sends each event a moment after it was asked for. The ad
// components wait on the two readiness flags before they start.
class FirebaseAnalytics : public engine::Behaviour {
 public:
  // Scene setting: also print every event that was sent.
  bool debugLogs = false;

  static inline bool isReady = false;
  static inline bool resolutionFailed = false;
  // Raised by the low-memory watcher (its LowMemoryCheck::isMemoryLow is
  // this very flag): no dependency check at start, and requests made while
  // it is set are dropped.
  static inline bool isMemoryLow = false;
  // Real seconds between a request and its send.
  static constexpr double wait = 0.6;

  static FirebaseAnalytics* Instance();
  static bool DebugLogs();
  static void SetDebugLogs(bool value);

  static void Event(const std::string& name, const std::string& parameterName,
                    const std::string& parameterValue);
  static void SetUserProperty(const std::string& name, const std::string& property);

  engine::Routine EventDelay(std::string name, std::string parameterName,
                             std::string parameterValue);

  // Back to a fresh run's flags, for tests.
  static void ResetForTests();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
