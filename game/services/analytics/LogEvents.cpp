#include "game/services/analytics/LogEvents.h"

#include "engine/platform/Log.h"
#include "game/services/analytics/FirebaseAnalytics.h"

LogEvents* LogEvents::Instance() {
  // Stateless, so one object for the whole process is all it ever needs.
  static LogEvents instance;
  return &instance;
}

void LogEvents::Event(const std::string& SceneName, const std::string& Identifier,
                      const std::string& value) {
  FirebaseAnalytics::Event(SceneName, Identifier, value);
  engine::Log::Info(SceneName + "=====" + Identifier + "======" + value);
}
