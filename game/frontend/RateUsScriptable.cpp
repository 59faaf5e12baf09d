/*
 * Keeps rating assets in one shared table by name: Provide adds or replaces an entry, and Load
 * hands out a copy, so editing a loaded asset leaves the table unchanged.
 */
#include "game/frontend/RateUsScriptable.h"

#include <map>

namespace {

std::map<std::string, RateUsScriptable>& Assets() {
  static std::map<std::string, RateUsScriptable> assets;
  return assets;
}

}  // namespace

std::string RateUsScriptable::For(const Urls& urls, AppPlatforms platform) {
  switch (platform) {
    case AppPlatforms::Google:
      return urls.Google;
    case AppPlatforms::Apple:
      return urls.Apple;
    case AppPlatforms::Amazon:
      return urls.Amazon;
  }
  // Reached when the enum holds a number outside its three names.
  return {};
}

void RateUsScriptable::Provide(const std::string& name, RateUsScriptable asset) {
  Assets()[name] = std::move(asset);
}

std::optional<RateUsScriptable> RateUsScriptable::Load(const std::string& name) {
  auto it = Assets().find(name);
  if (it == Assets().end()) return std::nullopt;
  return it->second;
}

void RateUsScriptable::ForgetAllForTests() {
  Assets().clear();
}
