#pragma once

#include <optional>
#include <string>

// Where the rating prompt sends the player: one store address per platform.
// A packaged asset, provided by the content under a name and loaded by it.
class RateUsScriptable {
 public:
  enum class AppPlatforms { Google = 0, Apple = 1, Amazon = 2 };
  struct Urls {
    std::string Google;
    std::string Apple;
    std::string Amazon;
  };

  AppPlatforms Platforms = AppPlatforms::Google;
  Urls RateUrl;
  Urls MoreGamesUrl;

  // The address of `urls` for `platform`; empty for a platform the game
  // does not know.
  static std::string For(const Urls& urls, AppPlatforms platform);

  static void Provide(const std::string& name, RateUsScriptable asset);
  static std::optional<RateUsScriptable> Load(const std::string& name);
  static void ForgetAllForTests();
};
