// The runner's view of the front end: what the mixer, the music and the
// outside links show of the player's settings, and the system's low-memory
// warning on demand.
#include "game/frontend/FrontendDiagnostics.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Vibration.h"
#include "game/frontend/LowMemoryCheck.h"
#include "game/frontend/LowMemoryTrigger.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/UpdateNotification.h"

using json = nlohmann::ordered_json;

// Keys are written in the order they are added. Those read from the menu, such as `leaving`,
// `mixer` and `musicPlaying`, exist only when `present` is true; the prompt, vibration, link and
// memory keys are there either way.
json MenuSection() {
  json j;
  // With no current engine the instance is not looked at and the menu simply counts as absent.
  Tovra_MainMenu* menu = engine::Engine::HasCurrent() ? Tovra_MainMenu::instance.get() : nullptr;
  j["present"] = menu != nullptr;
  if (menu) {
    j["leaving"] = menu->leaving();
    j["developer"] = engine::LaunchOptions::Current().developer;
    json mixer = json::object();
    if (engine::AudioMixer* m = menu->masterMixer.get())
      for (const char* p : {"ui", "sfx", "bgm", "AiEngine"}) {
        float dB = 0;
        // A parameter the mixer does not report is left out, since a 0 would read as a real level:
        // 0 dB is unchanged volume.
        if (m->GetFloat(p, dB)) mixer[p] = dB;
      }
    j["mixer"] = std::move(mixer);
    engine::AudioSource* music = menu->bgMusic.get();
    j["musicEnabled"] = music && music->enabled();
    j["musicPlaying"] = music && music->isPlaying();
  }
  RateUs* prompt = engine::Engine::HasCurrent() ? RateUs::Instance.get() : nullptr;
  j["rateUsShown"] = prompt && prompt->gameObject()->activeSelf();
  j["updateShown"] = UpdateNotification::isShown;
  // The flag above is static and needs no live object. This looks up the actual component to
  // report whether its panel is open, so the two values can differ.
  UpdateNotification* update =
      engine::Engine::HasCurrent() ? engine::FindObjectOfType<UpdateNotification>() : nullptr;
  j["updatePanelOpen"] = update && update->updatePanel && update->updatePanel->activeSelf();
  j["vibrations"] = engine::Vibration::count();
  j["openedUrls"] = engine::Application::openedUrls();
  // Two separate flags feed this key, and either one is enough to report low memory.
  j["lowMemory"] = LowMemoryCheck::isMemoryLow || LowMemoryTrigger::isLowMemory;
  return j;
}

// Any argument is refused with a message in `error` and no warning is raised. Otherwise the call
// goes through LowMemoryTrigger, where LowMemoryCheck registers itself as a listener.
bool LowMemoryCommand(const std::vector<std::string>& args, std::string& error) {
  if (!args.empty()) {
    error = "takes no arguments";
    return false;
  }
  LowMemoryTrigger::NotifyLowMemory();
  return true;
}
