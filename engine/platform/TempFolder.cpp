/*
 * Owns one folder on disk through path_: the constructor makes it, a move hands it on, and Remove,
 * also run by the destructor, deletes it. An empty path_ means nothing is owned.
 */
#include "engine/platform/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix, fs::path base) {
  std::error_code ec;
  if (base.empty()) base = fs::temp_directory_path(ec);
  if (ec) {
    error_ = "no temporary folder: " + ec.message();
    return;
  }
  // mkdtemp makes the folder 0700 and never reuses a name that exists.
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in place, so pattern afterwards holds the real
  // path.
  if (!::mkdtemp(pattern.data())) {
    error_ = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  Remove();
}

// The exchange leaves the source's path_ empty, so its destructor does not delete the folder just
// handed over.
TempFolder::TempFolder(TempFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
    error_ = std::move(other.error_);
  }
  return *this;
}

void TempFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
  path_.clear();
}

}  // namespace engine
