#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The development log. Game code writes its exact lines through it; tests
// capture them; the runner's dump shows the recent ones.
class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines at or above this level are echoed to standard error (default Warning).
  static void SetEchoLevel(LogLevel level);
  // Appends every line to this file from now on; empty path stops it.
  static bool SetFile(const std::string& path);

  // The last lines written, oldest first (kept in a ring of 200).
  static std::vector<LogLine> Recent(std::size_t count = 50);

  // Capture for tests: every line from now on is kept until EndCapture.
  static void BeginCapture();
  static std::vector<LogLine> Captured();
  static void EndCapture();
  static bool Contains(std::string_view fragment);

  static const char* LevelName(LogLevel level);
};

}  // namespace engine
