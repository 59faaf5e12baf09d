// The runner's view of the front end: the "menu" dump section (what the
// mixer, the music and the outside links show of the player's settings)
// and the script commands "store" and "lowmemory".

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibration.h"
#include "game/frontend/LowMemoryCheck.h"
#include "game/frontend/LowMemoryTrigger.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/UpdateNotification.h"

namespace {

using json = nlohmann::ordered_json;

json MenuSection() {
  json j;
  Tovra_MainMenu* menu = engine::Engine::HasCurrent() ? Tovra_MainMenu::instance.get() : nullptr;
  j["present"] = menu != nullptr;
  if (menu) {
    j["leaving"] = menu->leaving();
    json mixer = json::object();
    if (engine::AudioMixer* m = menu->masterMixer.get())
      for (const char* p : {"ui", "sfx", "bgm", "AiEngine"}) {
        float dB = 0;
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
  j["vibrations"] = engine::Vibration::count();
  j["openedUrls"] = engine::Application::openedUrls();
  j["lowMemory"] = LowMemoryCheck::isMemoryLow || LowMemoryTrigger::isLowMemory;
  return j;
}

// "store KEY VALUE": a whole number is stored as an int, anything else as
// text; the store is committed at once, as the game's own writers do.
bool StoreCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2 || args[0].empty()) {
    error = "expected KEY VALUE";
    return false;
  }
  const std::string& text = args[1];
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(text.c_str(), &end, 10);
  bool whole = !text.empty() && end == text.c_str() + text.size() && errno == 0 && n >= INT32_MIN &&
               n <= INT32_MAX;
  if (whole)
    engine::KeyValueStore::SetInt(args[0], static_cast<int>(n));
  else
    engine::KeyValueStore::SetString(args[0], text);
  if (!engine::KeyValueStore::Save()) {
    error = "the store could not be saved";
    return false;
  }
  return true;
}

bool LowMemoryCommand(const std::vector<std::string>& args, std::string& error) {
  if (!args.empty()) {
    error = "takes no arguments";
    return false;
  }
  LowMemoryTrigger::NotifyLowMemory();
  return true;
}

const bool registered = [] {
  engine::Diagnostics::AddSection("menu", MenuSection);
  engine::Automation::AddCommand("store", StoreCommand);
  engine::Automation::AddCommand("lowmemory", LowMemoryCommand);
  return true;
}();

}  // namespace
