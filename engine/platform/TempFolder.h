#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A fresh folder that only this user can enter, with a name no other run
// can take, removed with everything in it when the object goes. For a
// throw-away data folder (--temp-data), tests and benchmarks.
class TempFolder {
 public:
  // Makes `<base>/<prefix>-XXXXXX`; `base` empty is the system temporary
  // folder. On failure path() is empty and error() says why.
  explicit TempFolder(std::string_view prefix = "spokes", std::filesystem::path base = {});
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  const std::string& error() const { return error_; }

  // Removes the folder now; path() is empty afterwards.
  void Remove();

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace engine
