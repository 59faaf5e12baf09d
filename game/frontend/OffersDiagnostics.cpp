/*
 * Reports the state of the daily rewards, store and clock as JSON, and lets a text command move
 * that clock. The report only reads: it takes each screen from its shared instance and writes a
 * section for it even when the screen is absent, with "present" false and no further fields. Its
 * key order is fixed by the order of the assignments.
 */
#include "game/frontend/OffersDiagnostics.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "game/frontend/Tovra_DailyRewards.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/Tovra_StoreManager.h"

using json = nlohmann::ordered_json;

json OffersSection() {
  json j;
  j["deviceTime"] = Tovra_DailyRewards::FormatTime(engine::DeviceClock::LocalNow());
  j["clockMovedHours"] = engine::DeviceClock::movedHours();
  // Tested once for all three screens: with no current engine their instances aren't consulted and
  // count as absent.
  const bool live = engine::Engine::HasCurrent();
  Tovra_DailyRewards* daily = live ? Tovra_DailyRewards::instance.get() : nullptr;
  json d;
  d["present"] = daily != nullptr;
  if (daily) {
    d["currentRewardDay"] = daily->currentRewardDay;
    d["isRewardAvailable"] = daily->isRewardAvailable;
    d["secondsToNextReward"] = daily->secondsToNextReward();
    d["cards"] = daily->rewards.size();
    d["panelOpen"] = daily->dailyRewardsPanel && daily->dailyRewardsPanel->activeInHierarchy();
    d["collectOpen"] = daily->rewardCollectPanel && daily->rewardCollectPanel->activeInHierarchy();
  }
  j["daily"] = std::move(d);
  Tovra_StoreManager* store = live ? Tovra_StoreManager::instance.get() : nullptr;
  json s;
  s["present"] = store != nullptr;
  if (store) {
    s["open"] = store->gameObject()->activeInHierarchy();
    s["isShowVideoNow"] = store->isShowVideoNow;
    s["currentButton"] = store->currentButton;
    json watched = json::array();
    for (const unlockingButtons& offer : store->allUnlockingButtons)
      watched.push_back(offer.watchedVideoCount);
    s["watched"] = std::move(watched);
  }
  j["store"] = std::move(s);
  // Back on these panels must not ask the menu's question to quit.
  Tovra_MainMenu* menu = live ? Tovra_MainMenu::instance.get() : nullptr;
  j["exitQuestion"] =
      menu && menu->menu_UI.ExitDialogue && menu->menu_UI.ExitDialogue->activeSelf();
  return j;
}

bool ClockCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1) {
    error = "clock wants one signed number of hours, like +24 or -48";
    return false;
  }
  const std::string& text = args[0];
  char* end = nullptr;
  double hours = std::strtod(text.c_str(), &end);
  // The number must use up the whole text: "24h" stops after two of three characters and is
  // refused. Empty text needs its own test, because there the stopping point equals the end.
  // strtod also accepts "inf" and "nan", which the finite test turns away. Exactly 1000000 either
  // way still passes.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(hours) ||
      std::fabs(hours) > 1e6) {
    error = "clock wants a number of hours from -1000000 to +1000000, not '" + text + "'";
    return false;
  }
  engine::DeviceClock::Move(hours);
  engine::Log::Info("Device clock moved by " + text + " hours");
  return true;
}
