#pragma once

#include <string>

// The entry point every screen logs its analytics events through. By the
// game's habit the event name is passed as both scene name and identifier.
class LogEvents {
 public:
  static LogEvents* Instance();

  void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
};
