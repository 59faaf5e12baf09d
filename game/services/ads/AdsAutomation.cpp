// The runner's commands of the ads: the app's trips to the background, on
// which the app-open ad hangs, and the local networks' settings.
#include "game/services/ads/AdsAutomation.h"

#include <string>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Engine.h"
#include "game/services/ads/sdk/AdSimSettings.h"

bool AppStateCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1 || (args[0] != "background" && args[0] != "foreground")) {
    error = "app wants background or foreground";
    return false;
  }
  if (!engine::Engine::HasCurrent()) {
    error = "no game running";
    return false;
  }
  const bool leaving = args[0] == "background";
  engine::Engine& e = engine::Engine::Current();
  // A phone takes the focus before it pauses the app, and gives it back after.
  if (leaving) e.SendApplicationFocus(false);
  e.SendApplicationPause(leaving);
  if (!leaving) e.SendApplicationFocus(true);
  return true;
}

bool AdsCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2) {
    error = "ads wants a setting and a value, e.g. ads appOpen.fillRate 0";
    return false;
  }
  return sdk::AdSimSettings::Set(args[0], args[1], error);
}
