/*
 * Keeps the dump's named sections in one list that adding, removing and reading share.
 */
#include "engine/core/Diagnostics.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::pair<std::string, Diagnostics::Section>>& Store() {
  // Built on first use, so static initialisers in other files can add sections whatever order they
  // run in.
  static std::vector<std::pair<std::string, Diagnostics::Section>> sections;
  return sections;
}
}  // namespace

bool Diagnostics::AddSection(std::string name, Section section) {
  auto& v = Store();
  for (auto& [n, s] : v)
    if (n == name) {
      s = std::move(section);
      return true;
    }
  v.emplace_back(std::move(name), std::move(section));
  return true;
}

void Diagnostics::RemoveSection(const std::string& name) {
  std::erase_if(Store(), [&](auto& p) { return p.first == name; });
}

const std::vector<std::pair<std::string, Diagnostics::Section>>& Diagnostics::Sections() {
  return Store();
}

}  // namespace engine
