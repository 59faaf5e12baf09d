#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace headless {

// The state a script sees: one JSON object with `t`, `frame`, `scene`,
// `timeScale`, `ui`, `kv`, `log`, then every section added through
// engine::Diagnostics, in the order they were added.
class Dump {
 public:
  // The whole dump, or only the top-level section `only` (enough for an
  // `until` that looks at one section every frame).
  static nlohmann::ordered_json Build(const std::string& only = {});
  // The first part of a dotted path: the section it reads.
  static std::string SectionOf(const std::string& path);
};

}  // namespace headless
