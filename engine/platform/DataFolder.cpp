/*
 * Finds the folder of packaged data by testing candidates for a marker file, and falls back to the
 * build tree untested.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string DataFolder::ExecutablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string DataFolder::Find(std::string_view marker, const std::string& buildTree) {
  return Find(marker, buildTree, ExecutablePath());
}

std::string DataFolder::Find(std::string_view marker, const std::string& buildTree,
                             const std::string& executable) {
  // An empty folder is refused because the marker would then be looked up in the working
  // directory. The error code keeps an unreadable path from throwing.
  auto holds = [&](const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / marker, ec);
  };
  if (const char* env = std::getenv("SPOKES_DATA_DIR"); env && *env && holds(env)) return env;
  if (!executable.empty()) {
    // An executable at /opt/g/bin/game leads to /opt/g/share/spokes.
    fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "spokes";
    if (holds(installed)) return installed.lexically_normal().string();
  }
  return buildTree;
}

}  // namespace engine
