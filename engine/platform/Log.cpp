/*
 * Holds one log state for the whole process and sends each written line to as many as four places:
 * the ring of recent lines, the capture list while a capture runs, standard error from the echo
 * level up, and a file if one is open. One mutex guards all of it, and readers get copies, so a
 * result stays valid while other threads go on writing.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::deque<LogLine> recent;
  bool capturing = false;
  std::vector<LogLine> captured;
  LogLevel echo = LogLevel::Warning;
  std::ofstream file;
};
LogState& State() {
  static LogState s;
  return s;
}
constexpr std::size_t kRecent = 200;
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // The mutex is not recursive, so nothing below may call a Log method that locks; LevelName takes
  // no lock.
  std::lock_guard lock(s.mutex);
  LogLine line{level, std::string(text)};
  if (s.recent.size() >= kRecent) s.recent.pop_front();
  s.recent.push_back(line);
  if (s.capturing) s.captured.push_back(line);
  if (level >= s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  if (s.file.is_open()) {
    s.file << '[' << LevelName(level) << "] " << line.text << '\n';
    // Flushing each line hands it to the system at once, so a crash does not lose the last ones.
    s.file.flush();
  }
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().echo = level;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

std::vector<LogLine> Log::Recent(std::size_t count) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::size_t n = std::min(count, s.recent.size());
  return {s.recent.end() - static_cast<std::ptrdiff_t>(n), s.recent.end()};
}

void Log::BeginCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

std::vector<LogLine> Log::Captured() {
  std::lock_guard lock(State().mutex);
  return State().captured;
}

void Log::EndCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
  State().captured.clear();
}

bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  for (const LogLine& l : State().captured)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
