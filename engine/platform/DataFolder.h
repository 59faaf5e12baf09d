#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the game's packaged data (tunings, default configuration) is read
// from, wherever the game is: installed under any prefix, or run from the
// build tree it was made in.
class DataFolder {
 public:
  // The first folder holding `marker` (a file relative to it) of:
  // $SPOKES_DATA_DIR; <folder of the executable>/../share/spokes, where
  // `cmake --install` puts it; and `buildTree`, the source folder the build
  // was configured from. `buildTree` when none holds it, so the error a
  // missing file gives names a real place.
  static std::string Find(std::string_view marker, const std::string& buildTree);
  // The same, as if the executable were `executable` (tests stage a layout).
  static std::string Find(std::string_view marker, const std::string& buildTree,
                          const std::string& executable);
  // The running executable's own path, empty when the system cannot say.
  static std::string ExecutablePath();
};

}  // namespace engine
