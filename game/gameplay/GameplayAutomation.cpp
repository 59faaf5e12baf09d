// The runner's view of a ride: the "level" and "hud" dump sections and the
// "session FIELD VALUE" command that sets up the next ride as a menu would.
#include <charconv>
#include <optional>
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
#include "game/state/SessionMembers.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// Turns script words into session fields and the running ride into JSON. A "session" command goes
// through Apply, where a ScriptSetter visits the members list, picks the one field whose name
// matches and hands its value to the parser for its kind; the check takes the same path on a copy.
// The parsers write their output only on success, so a refused value leaves the field as it was.
// The two dump sections only read, starting from the current Tovra_GameController, and give null
// when there is no engine or no controller.
bool ParseInt(const std::string& text, int min, int max, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "12" passes, while "12x", " 12", "+12" and empty text are
  // refused, as is a number too large for an int.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// Only the exact lower-case words count; "1" or "True" is refused and leaves `out` alone.
bool ParseBool(const std::string& text, bool& out) {
  if (text != "true" && text != "false") return false;
  out = text == "true";
  return true;
}

// A member name or its number.
template <class E>
bool ParseMember(const std::string& text, int first, int last, E& out) {
  if (std::optional<E> member = ParseEnum<E>(text)) {
    out = *member;
    return true;
  }
  int v = 0;
  // Being within first to last is not enough: a number in a gap between members has no name and is
  // refused too.
  if (!ParseInt(text, first, last, v) || EnumName(static_cast<E>(v)).empty()) return false;
  out = static_cast<E>(v);
  return true;
}

// Sets one field of the session state a script may set, found by its name
// in the members list; remembers what it accepts for the message.
struct ScriptSetter {
  // Both strings are references into the command's arguments, so a setter must not outlive them.
  const std::string& field;
  const std::string& value;
  bool found = false;
  bool ok = false;
  std::string wants;

  // True for at most one member, as the first match closes the search. `found` is set before the
  // value is parsed, which lets Apply tell an unknown field from a bad value. The setters default
  // to kShown, so a member stays out of a script's reach unless the list marks it kScript.
  bool Is(const char* name, session_members::Settable s) {
    if (found || s != session_members::kScript || field != name) return false;
    found = true;
    return true;
  }
  void Bool(const char* name, bool& f, session_members::Settable s = session_members::kShown) {
    if (!Is(name, s)) return;
    wants = "true or false";
    ok = ParseBool(value, f);
  }
  void Int(const char* name, int& f, int lo, int hi,
           session_members::Settable s = session_members::kShown) {
    if (!Is(name, s)) return;
    // The wording follows the range: 0 to kCountMax reads "a whole number from 0", 0 to 5 reads "a
    // whole number up to 5", and 1 to 5 reads "a whole number from 1 to 5".
    wants = lo == 0 && hi == session_members::kCountMax ? "a whole number from 0"
            : lo == 0 ? "a whole number up to " + std::to_string(hi)
                      : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    ok = ParseInt(value, lo, hi, f);
  }
  void Text(const char* name, std::string& f,
            session_members::Settable s = session_members::kShown) {
    if (!Is(name, s)) return;
    wants = "any text";
    f = value;
    ok = true;
  }
  // Texts and Sprite do nothing, but the members list needs a setter for each kind it holds. A
  // script that names such a field is told that it does not exist.
  template <class T>
  void Texts(const char*, T&, session_members::Settable = session_members::kShown) {}
  template <class T>
  void Sprite(const char*, T&, session_members::Settable = session_members::kShown) {}
  template <class E>
  void Enum(const char* name, E& f, const char* noun,
            session_members::Settable s = session_members::kShown) {
    if (!Is(name, s)) return;
    // The range comes from the first and last entries of the name table, so the table has to run
    // in ascending order of value.
    int first = static_cast<int>(EnumNames<E>().front().first);
    int last = static_cast<int>(EnumNames<E>().back().first);
    wants = std::string(noun) + " or " + std::to_string(first) + " to " + std::to_string(last);
    ok = ParseMember(value, first, last, f);
  }
};

// Applies to `target`; the check applies to a scratch copy of the defaults.
bool Apply(GameManager& target, const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2) {
    error = "session wants FIELD VALUE";
    return false;
  }
  ScriptSetter setter{args[0], args[1], false, false, {}};
  session_members::Members(setter, target);
  // Tested before `ok`, which is also false when no field matched and would then give a message
  // with nothing after "wants".
  if (!setter.found) {
    error = "the session state has no field '" + args[0] + "' a script may set";
    return false;
  }
  if (!setter.ok) {
    error = args[0] + " wants " + setter.wants + ", not '" + args[1] + "'";
    return false;
  }
  return true;
}

// Shares Apply with the command, so both accept the same input and report the same errors.
bool CheckSession(const std::vector<std::string>& args, std::string& error) {
  // A throwaway copy: the check must not change the live session.
  GameManager& live = GameManager::Instance();
  GameManager scratch = live;
  return Apply(scratch, args, error);
}

bool SessionCommand(const std::vector<std::string>& args, std::string& error) {
  return Apply(GameManager::Instance(), args, error);
}

// Reads the text whether or not its widget is on screen; a missing widget gives an empty string.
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
    // The index is checked against the stunt list before use; outside it the level's name is
    // dumped as null.
    if (c->currentLevel >= 0 && c->currentLevel < static_cast<int>(c->gt_StuntLevel_Props.size()))
      levelObject = c->gt_StuntLevel_Props[c->currentLevel].gameLevel.get();
  }
  if (const Gameplay_Level_Props* L = c->normalLevel()) {
    // In stunt mode the name stays that of the stunt list's object, even when a normal record
    // exists and fills "record".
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
    // The range test guards the index into kTypes, whose order must match the numbers of
    // TriggerType.
    if (!w->fired() || type < 0 || type > 8) continue;
    // Counts per type: the first fired volume of a type reads the default 0 and stores 1, the
    // second stores 2. A type with none fired has no key.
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
  // Null stands for a text that is missing or hidden, including by an inactive parent, so a closed
  // panel's texts do not show up as if the player saw them.
  auto shown = [](const Ref<Text>& t) {
    return t && t->gameObject()->activeInHierarchy() ? json(t->text) : json(nullptr);
  };
  j["gameLevel"] = shown(ui.gameLevel);
  j["levelTime"] = shown(ui.levelTime);
  j["totalCoins"] = shown(ui.totalCoins);
  // Without this component its keys are absent altogether, unlike a hidden text, whose key is
  // there with null.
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
  // Goes through TextOf rather than `shown`, so the instruction is dumped even while its panel is
  // closed.
  j["startInstruction"] = TextOf(ui.startInstruction);
  return j;
}

}  // namespace

// Only hands over function pointers, so it needs no ride or controller to exist yet. The command
// and its check must be registered under the same word.
void RegisterGameplayAutomation() {
  Diagnostics::AddSection("level", &LevelSection);
  Diagnostics::AddSection("hud", &HudSection);
  Automation::AddCommand("session", &SessionCommand);
  Automation::AddCheck("session", &CheckSession);
}
