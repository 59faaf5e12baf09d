#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Packaged resource files, by a name relative to the resource root
// ("tracks/hill.json"). Names that would reach outside the root are refused.
class Resources {
 public:
  static void SetRoot(const std::string& path);
  static const std::string& root();

  static bool Exists(const std::string& name);
  static std::optional<std::string> ReadText(const std::string& name);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& name);

  // The file a name stands for, or nothing (with a warning) when refused.
  static std::optional<std::string> PathOf(const std::string& name);
};

}  // namespace engine
