// The runner's `app background` and `app foreground`: the app leaving the
// screen and coming back, as a phone's home button and app switcher do. The
// app-open ad on return hangs on this.
#include "game/services/ads/AppStateAutomation.h"

#include <string>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Engine.h"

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
