#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON files as the loaders and tools use them. Reads keep the members in
// file order; a failure comes back as a message naming the file and, for a
// syntax error, the line and column, for the caller to log.
class JsonFile {
 public:
  static std::optional<nlohmann::ordered_json> Read(const std::string& path, std::string& error);
  // Text already in memory (a packaged resource); name is used in messages.
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text, const std::string& name,
                                                     std::string& error);

  // Replaces the file so that a reader sees the old content or the new, never
  // a part: writes a temporary beside it, syncs it, renames it over, syncs
  // the folder.
  static bool WriteTextAtomic(const std::string& path, std::string_view text, std::string& error);
  static bool Write(const std::string& path, const nlohmann::ordered_json& json, std::string& error,
                    int indent = 2);
};

}  // namespace engine
