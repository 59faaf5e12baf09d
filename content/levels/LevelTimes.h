#pragma once

#include <map>
#include <ostream>
#include <string>

namespace content {

// The autopilot's riding time of every shipped level, which the medals are
// measured against: content/data/levels/reference_times.json, by set and
// level name. A level that states its own time keeps it; the table gives
// every other level one.
class LevelTimes {
 public:
  static constexpr const char* kFile = "reference_times";
  using Table = std::map<std::string, std::map<std::string, float>>;

  // Read once per run; empty (logged) when the file is missing or damaged.
  static const Table& Shipped();
  // Reads a table; a damaged entry is logged and left out, so only its
  // level goes without a medal.
  static Table Load(const std::string& path);
  // Seconds for level `name` of `set`; 0 when the table has none.
  static float Of(const std::string& set, const std::string& name);

  // Rides every level of every set with the autopilot, headless, and writes
  // the table into `path`, one line per level on `out`. Needs the
  // application's data folder and the store open.
  static bool Measure(const std::string& path, std::ostream& out, std::string& error);
  static void Reset();
};

}  // namespace content
