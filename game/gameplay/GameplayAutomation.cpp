// The runner's view of a ride: the "level" and "hud" dump sections and the
// "session FIELD VALUE" command that sets up the next ride as a menu would.
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "game/gameplay/GameplayAutomation.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/RideProgressHud.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/TriggerManager.h"
#include "game/gameplay/TriggerWork.h"
#include "game/state/GameManager.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

bool ParseInt(const std::string& text, int min, int max, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParseBool(const std::string& text, bool& out) {
  if (text != "true" && text != "false") return false;
  out = text == "true";
  return true;
}

// A member name or its number, for an enum with members first..last.
template <class E>
bool ParseEnum(const std::string& text, int first, int last, E& out) {
  for (int i = first; i <= last; ++i)
    if (EnumName(static_cast<E>(i)) == text) {
      out = static_cast<E>(i);
      return true;
    }
  int v = 0;
  if (!ParseInt(text, first, last, v)) return false;
  out = static_cast<E>(v);
  return true;
}

using Setter = std::function<bool(GameManager&, const std::string&)>;

Setter Int(int GameManager::*field, int min = 0, int max = 1000000) {
  return [field, min, max](GameManager& g, const std::string& v) {
    return ParseInt(v, min, max, g.*field);
  };
}

Setter Bool(bool GameManager::*field) {
  return [field](GameManager& g, const std::string& v) { return ParseBool(v, g.*field); };
}

template <class E>
Setter Enum(E GameManager::*field, int first, int last) {
  return [field, first, last](GameManager& g, const std::string& v) {
    return ParseEnum(v, first, last, g.*field);
  };
}

// The fields a script may set, with what each accepts.
const std::map<std::string, std::pair<Setter, std::string>>& Fields() {
  static const std::map<std::string, std::pair<Setter, std::string>> fields = {
      {"currentGameMode", {Enum(&GameManager::currentGameMode, 0, 6), "a mode name or 0 to 6"}},
      {"currentSelectedEnvironment",
       {Enum(&GameManager::currentSelectedEnvironment, 1, 4), "an environment name or 1 to 4"}},
      {"raceType", {Enum(&GameManager::raceType, 0, 6), "a race type or 0 to 6"}},
      {"aiDifficulty", {Enum(&GameManager::aiDifficulty, 0, 3), "a difficulty or 0 to 3"}},
      {"selectedPlayer", {Int(&GameManager::selectedPlayer), "a whole number from 0"}},
      {"selectedLevel", {Int(&GameManager::selectedLevel), "a whole number from 0"}},
      {"selectedTexture", {Int(&GameManager::selectedTexture), "a whole number from 0"}},
      {"flipCount", {Int(&GameManager::flipCount), "a whole number from 0"}},
      {"totalKills", {Int(&GameManager::totalKills), "a whole number from 0"}},
      {"objectivesAchieved", {Int(&GameManager::objectivesAchieved), "a whole number from 0"}},
      {"SessionStatus", {Int(&GameManager::SessionStatus), "a whole number from 0"}},
      {"lapCount", {Int(&GameManager::lapCount, 1, 100), "a whole number from 1 to 100"}},
      {"totalRacers", {Int(&GameManager::totalRacers, 0, 100), "a whole number up to 100"}},
      {"levelreward", {Int(&GameManager::levelreward), "a whole number from 0"}},
      {"randomizeVehicleInFreeMode",
       {Bool(&GameManager::randomizeVehicleInFreeMode), "true or false"}},
      {"isVideoAvailable", {Bool(&GameManager::isVideoAvailable), "true or false"}},
      {"showStats", {Bool(&GameManager::showStats), "true or false"}},
      {"isForcedUnlockedLevels", {Bool(&GameManager::isForcedUnlockedLevels), "true or false"}},
      {"isForcedUnlockedPlayers", {Bool(&GameManager::isForcedUnlockedPlayers), "true or false"}},
      {"isShowMenuInAppPanel", {Bool(&GameManager::isShowMenuInAppPanel), "true or false"}},
      {"isSpecialLevel", {Bool(&GameManager::isSpecialLevel), "true or false"}},
      {"GameStatus",
       {[](GameManager& g, const std::string& v) {
          g.GameStatus = v;
          return true;
        },
        "any text"}},
  };
  return fields;
}

// Applies to `target`; the check applies to a scratch copy of the defaults.
bool Apply(GameManager& target, const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2) {
    error = "session wants FIELD VALUE";
    return false;
  }
  auto it = Fields().find(args[0]);
  if (it == Fields().end()) {
    error = "the session state has no field '" + args[0] + "' a script may set";
    return false;
  }
  if (!it->second.first(target, args[1])) {
    error = args[0] + " wants " + it->second.second + ", not '" + args[1] + "'";
    return false;
  }
  return true;
}

bool CheckSession(const std::vector<std::string>& args, std::string& error) {
  // A throwaway copy: the check must not change the live session.
  GameManager& live = GameManager::Instance();
  GameManager scratch = live;
  return Apply(scratch, args, error);
}

bool SessionCommand(const std::vector<std::string>& args, std::string& error) {
  return Apply(GameManager::Instance(), args, error);
}

std::string TextOf(const Ref<Text>& t) {
  return t ? t->text : std::string();
}

json Vec(const Vector3& v) {
  return {v.x, v.y, v.z};
}

json LevelSection() {
  if (!Engine::HasCurrent()) return nullptr;
  Tovra_GameController* c = Tovra_GameController::instance.get();
  if (!c) return nullptr;
  const GameManager& gm = GameManager::Instance();
  json j;
  j["mode"] = std::string(EnumName(gm.currentGameMode));
  j["levelIndex"] = c->currentLevel;
  j["levels"] = c->currentModeTotaLevels;
  json record = nullptr;
  GameObject* levelObject = nullptr;
  if (gm.currentGameMode == GameMode::GT_Stunt) {
    if (c->currentLevel >= 0 && c->currentLevel < static_cast<int>(c->gt_StuntLevel_Props.size()))
      levelObject = c->gt_StuntLevel_Props[c->currentLevel].gameLevel.get();
  }
  if (const Gameplay_Level_Props* L = c->normalLevel()) {
    if (gm.currentGameMode != GameMode::GT_Stunt) levelObject = L->gameLevel.get();
    record = {{"winReward", L->winReward},
              {"loseReward", L->loseReward},
              {"isKillingIncluded", L->isKillingIncluded},
              {"perKillReward", L->perKillReward},
              {"isObjecttiveIncluded", L->isObjecttiveIncluded},
              {"perObjectiveReward", L->perObjectiveReward},
              {"isTimeBased", L->isTimeBased},
              {"timeInSeconds", L->timeInSeconds},
              {"timeReward", L->timeReward},
              {"failOnTimeUp", L->failOnTimeUp},
              {"showInstruction", L->showInstruction},
              {"levelInstruction", L->levelInstruction}};
  }
  j["name"] = levelObject ? json(levelObject->name) : json(nullptr);
  j["record"] = record;
  j["clock"] = c->levelTime;
  j["totalMinutes"] = c->totalMinutes;
  j["totalSeconds"] = c->totalSeconds;
  j["LevelTime"] = c->LevelTime;
  j["timerPaused"] = c->timerPaused;
  j["winReward"] = c->winReward;
  j["isCompleteCalled"] = c->isCompleteCalled;
  j["isfailedCalled"] = c->isfailedCalled;
  j["CoinsCount"] = c->CoinsCount;
  j["flipCount"] = gm.flipCount;
  j["isWaterEnter"] = gm.isWaterEnter;
  // The ride's bicycle is the active one with the trigger component.
  TriggerManager* triggers = FindObjectOfType<TriggerManager>();
  j["isFlip"] = triggers && triggers->isFlip;
  j["lastStunt"] = triggers ? triggers->lastStunt() : -1;
  bool stunt =
      triggers && triggers->stuntCamera && triggers->stuntCamera->gameObject()->activeSelf();
  j["camera"] = stunt ? "stunt" : "main";
  // The off-road volumes that have gone off and still stand, by type:
  // checkpoints and coins remove themselves and show in the respawn pose
  // and the coin count instead.
  static const char* kTypes[] = {"Barrier", "CheckPoint", "CCTV",      "Stone",       "Coins",
                                 "Finish",  "Water",      "RoadWater", "AttachTrolly"};
  json fired = json::object();
  for (TriggerWork* w : FindObjectsOfType<TriggerWork>()) {
    int type = static_cast<int>(w->triggerType);
    if (!w->fired() || type < 0 || type > 8) continue;
    fired[kTypes[type]] = fired.value(kTypes[type], 0) + 1;
  }
  j["triggersFired"] = fired;
  Vector3 position, euler;
  if (c->respawnPose(position, euler))
    j["respawn"] = {{"position", Vec(position)}, {"rotation", Vec(euler)}};
  else
    j["respawn"] = nullptr;
  return j;
}

json HudSection() {
  if (!Engine::HasCurrent()) return nullptr;
  Tovra_GameController* c = Tovra_GameController::instance.get();
  if (!c) return nullptr;
  const Gameplay_UI& ui = c->gameplay_UI;
  json j;
  auto shown = [](const Ref<Text>& t) {
    return t && t->gameObject()->activeInHierarchy() ? json(t->text) : json(nullptr);
  };
  j["gameLevel"] = shown(ui.gameLevel);
  j["levelTime"] = shown(ui.levelTime);
  j["totalCoins"] = shown(ui.totalCoins);
  if (GameplayHud* hud = FindObjectOfType<GameplayHud>()) {
    j["speed"] = shown(hud->speedText);
    j["flips"] = shown(hud->flipsText);
  }
  if (RideProgressHud* p = FindObjectOfType<RideProgressHud>()) {
    j["progress"] = p->progress();
    j["distanceLeft"] = shown(p->distanceText);
    j["checkpoints"] = shown(p->checkpointText);
    j["levelBanner"] = shown(p->levelNameText);
  }
  j["levelCompleteCoins"] = shown(ui.levelCompleteCoins);
  j["levelFailedCoins"] = shown(ui.levelFailedCoins);
  j["levelFailedReason"] = shown(ui.levelFailedReason);
  j["gameCompleteCoins"] = shown(ui.gameCompleteCoins);
  j["freeMode_levelCompleteCoins"] = shown(ui.freeMode_levelCompleteCoins);
  j["bestTime1"] = shown(ui.bestTime1);
  j["ModeUnlockPanelText"] = shown(ui.ModeUnlockPanelText);
  j["startInstruction"] = TextOf(ui.startInstruction);
  return j;
}

}  // namespace

void RegisterGameplayAutomation() {
  Diagnostics::AddSection("level", &LevelSection);
  Diagnostics::AddSection("hud", &HudSection);
  Automation::AddCommand("session", &SessionCommand);
  Automation::AddCheck("session", &CheckSession);
}
