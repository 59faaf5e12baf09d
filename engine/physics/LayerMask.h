#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layer names, shared by the whole game: the engine names the first few and
// the game names the rest at start-up.
struct LayerMask {
  int value = 0;

  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
