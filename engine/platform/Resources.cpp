/*
 * Turns a resource name into a path under one shared root and reads the whole file there. Lookups
 * and reads all pass through PathOf, so the same name check covers each of them. While the root is
 * empty, every lookup gives nothing.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string& Root() {
  static std::string root;
  return root;
}

std::string RefusalReason(const std::string& name) {
  if (name.empty()) return "empty name";
  // A std::string can carry a NUL, but system calls stop at it, so the name checked and the file
  // opened would differ.
  if (name.find('\0') != std::string::npos) return "NUL in name";
  fs::path p(name);
  // Joining an absolute path with operator/ would discard the root on its left.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return "absolute path";
  // Compares whole components: "a..b" passes, while "a/../b" is refused even though it stays
  // inside the root.
  for (const fs::path& part : p)
    if (part == "..") return "'..' in name";
  return {};
}

std::optional<std::string> ReadFile(const std::string& name) {
  std::optional<std::string> path = Resources::PathOf(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  // The error_code form returns false for a missing file instead of throwing; folders are turned
  // away here too.
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

}  // namespace

void Resources::SetRoot(const std::string& path) {
  Root() = path;
}
const std::string& Resources::root() {
  return Root();
}

std::optional<std::string> Resources::PathOf(const std::string& name) {
  std::string reason = RefusalReason(name);
  if (!reason.empty()) {
    Log::Warning("Resources: refused \"" + name.substr(0, name.find('\0')) + "\": " + reason);
    return std::nullopt;
  }
  if (Root().empty()) return std::nullopt;
  return (fs::path(Root()) / name).string();
}

bool Resources::Exists(const std::string& name) {
  std::optional<std::string> path = PathOf(name);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> Resources::ReadText(const std::string& name) {
  return ReadFile(name);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(const std::string& name) {
  std::optional<std::string> data = ReadFile(name);
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

}  // namespace engine
