#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The automation runner's dump is one JSON object; each subsystem adds its
// own section here (from a static initialiser or at start-up), and the runner
// asks every section for its current value when a script says `dump`.
class Diagnostics {
 public:
  using Section = std::function<nlohmann::ordered_json()>;

  // Adds or replaces the section `name`; sections keep the order they were added in.
  static bool AddSection(std::string name, Section section);
  static void RemoveSection(const std::string& name);
  static const std::vector<std::pair<std::string, Section>>& Sections();
};

}  // namespace engine
