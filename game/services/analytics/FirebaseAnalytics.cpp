/*
 * Forwards named events to the analytics SDK, but only after its dependency check has succeeded.
 * Start launches that check, and its answer raises one of two static flags, isReady or
 * resolutionFailed. Event finds the registered instance and starts a routine on it, which waits
 * and then looks at isReady before sending. SetUserProperty needs only the flag and passes its
 * value on at once.
 */
#include "game/services/analytics/FirebaseAnalytics.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/services/analytics/sdk/AnalyticsService.h"

using engine::Log;

FirebaseAnalytics* FirebaseAnalytics::Instance() {
  // Without a running engine the registry is not asked; the static helpers built on this treat
  // null as nothing to do.
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Registry::Get<FirebaseAnalytics>();
}

bool FirebaseAnalytics::DebugLogs() {
  FirebaseAnalytics* i = Instance();
  return i && i->debugLogs;
}

void FirebaseAnalytics::SetDebugLogs(bool value) {
  if (FirebaseAnalytics* i = Instance()) i->debugLogs = value;
}

void FirebaseAnalytics::Awake() {
  // The first one serves the whole run; a copy in a later scene only repeats
  // the dependency check.
  if (Instance()) return;
  engine::Registry::Set<FirebaseAnalytics>(this);
  engine::DontDestroyOnLoad(gameObject());
}

void FirebaseAnalytics::OnDestroy() {
  engine::Registry::Clear<FirebaseAnalytics>(this);
}

void FirebaseAnalytics::Start() {
  if (isMemoryLow) return;
  try {
    // The callback captures nothing and touches only static flags, so it does not depend on this
    // component still existing when the answer comes.
    sdk::AnalyticsService::CheckAndFixDependenciesAsync([](sdk::DependencyStatus status) {
      if (status == sdk::DependencyStatus::Available) {
        sdk::AnalyticsService::SetAnalyticsCollectionEnabled(true);
        isReady = true;
      } else {
        resolutionFailed = true;
        Log::Warning(std::string("Could not resolve all Firebase dependencies: ") +
                     sdk::ToString(status));
      }
    });
  } catch (const std::exception&) {
    // Reached only when starting the check throws. The answer itself is delivered later from the
    // service's Update, outside this try block.
    resolutionFailed = true;
    Log::Warning("Failed to initialize firebase");
  }
}

void FirebaseAnalytics::Event(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
  if (isMemoryLow) return;
  FirebaseAnalytics* i = Instance();
  if (!i) return;
  i->StartRoutine(i->EventDelay(name, parameterName, parameterValue));
}

// The strings are taken by value because the caller's references may be gone by the time the wait
// ends.
engine::Routine FirebaseAnalytics::EventDelay(std::string name, std::string parameterName,
                                              std::string parameterValue) {
  // An event asked for at 10.0 s is sent at about 10.6 s, so one requested shortly before isReady
  // rises can still get through.
  co_await engine::RealSeconds(wait);
  // No queue: an event that finds the SDK not ready yet is lost.
  if (!isReady) co_return;
  try {
    sdk::AnalyticsService::LogEvent(name, parameterName, parameterValue);
    if (debugLogs) Log::Info(name + "___" + parameterName);
  } catch (const std::exception&) {
    Log::Warning("Failed to log event");
  }
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
  if (!isReady) return;
  sdk::AnalyticsService::SetUserProperty(name, property);
}

void FirebaseAnalytics::ResetForTests() {
  isReady = false;
  resolutionFailed = false;
  isMemoryLow = false;
}
