/*
 * Reports the selection screens as JSON and sets saved progress counters by text command. The
 * report reads each screen through its static instance reference and adds a section only for a
 * screen that is present, so a missing key means no such screen rather than an empty one. The
 * events section is built from the level screen together with the saved record. The command goes
 * the other way: it checks its number, makes sure the stored record has been loaded, changes one
 * value and saves.
 */
#include "game/frontend/SelectionDiagnostics.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/EnvironmentSelection.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/frontend/Tovra_PlayerSelection.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

using json = nlohmann::ordered_json;

namespace {

// The engine check comes first, so with no current engine the reference is never resolved and the
// screen counts as absent.
template <class T>
T* Live(const engine::Ref<T>& r) {
  return engine::Engine::HasCurrent() ? r.get() : nullptr;
}

// The events panel as the player sees it: which events are open, won and
// chosen, and the unlock panel's offer.
json EventsSection(const Tovra_LevelSelection& l) {
  json e;
  const auto& saved = SaveData::Instance().specialLevelsData;
  json locked = json::array(), won = json::array(), prices = json::array();
  int open = 0, done = 0;
  // The three arrays grow in step, so index i is the same event in each.
  for (size_t i = 0; i < l.specialLevelProps.size(); ++i) {
    const SpecialLevelProperties& p = l.specialLevelProps[i];
    // The saved list may be shorter than the list of events, and an event without a record counts
    // as not won. With three events and one completed record, won is [true, false, false] and done
    // is 1.
    bool completed = i < saved.size() && saved[i].isCompleted;
    open += p.isLocked ? 0 : 1;
    done += completed ? 1 : 0;
    locked.push_back(p.isLocked);
    won.push_back(completed);
    prices.push_back(p.unlockCoins);
  }
  e["count"] = l.specialLevelProps.size();
  e["open"] = open;
  e["done"] = done;
  e["locked"] = std::move(locked);
  e["won"] = std::move(won);
  e["prices"] = std::move(prices);
  e["shown"] = l.specialLevelsShown();
  e["selected"] = l.selectedSpecialLevel();
  const LevelSelectionUI& ui = l.levelSelectionUI;
  e["unlockOpen"] = ui.unlockPanel && ui.unlockPanel->activeInHierarchy();
  e["unlockLevel"] = l.lockedLevelIndex;
  // Enabled alone is not enough: the text can be enabled inside a closed panel, so its object must
  // be active in the hierarchy too.
  e["notEnoughCoins"] = ui.notEnoughCoins && ui.notEnoughCoins->enabled() &&
                        ui.notEnoughCoins->gameObject()->activeInHierarchy();
  return e;
}

}  // namespace

json SelectionSection() {
  json j = json::object();
  if (Tovra_PlayerSelection* s = Live(Tovra_PlayerSelection::instance)) {
    json p;
    p["playerCounter"] = s->playerCounter;
    p["count"] = s->playerProps.size();
    // A counter outside the list leaves out the bicycle's own fields while the rest of the section
    // is still written. With four bicycles, 0 to 3 pass and 4 does not.
    if (s->playerCounter >= 0 && s->playerCounter < static_cast<int>(s->playerProps.size())) {
      const PlayerProperties& b = s->playerProps[static_cast<size_t>(s->playerCounter)];
      p["name"] = b.playerName;
      p["isLocked"] = b.isLocked;
      p["price"] = b.unlockCoins;
      p["shown"] = b.playerObject && b.playerObject->activeInHierarchy();
    }
    p["popupOpen"] = s->uIElements.buyingPopup && s->uIElements.buyingPopup->activeInHierarchy();
    p["notEnoughCoins"] = s->uIElements.notEnoughCoins && s->uIElements.notEnoughCoins->enabled() &&
                          s->uIElements.notEnoughCoins->gameObject()->activeInHierarchy();
    p["leaving"] = s->leaving();
    j["player"] = std::move(p);
  }
  if (ModeSelection* m = Live(ModeSelection::instance)) {
    json modes = json::object();
    // Keyed by mode name, so a second entry for the same mode would replace the first.
    for (const GameModeEntry& e : m->_gameModes)
      modes[std::string(EnumName(e.mode))] = {{"isLocked", e.isLocked},
                                              {"videos", ModeSelection::VideosToWatch(e)}};
    j["modes"] = std::move(modes);
  }
  if (EnvironmentSelection* e = Live(EnvironmentSelection::instance)) {
    json envs = json::object();
    for (const GameplayEnvironment& g : e->environments)
      envs[std::string(EnumName(g.environmentType))] = g.locked;
    j["environments"] = std::move(envs);
  }
  if (Tovra_LevelSelection* l = Live(Tovra_LevelSelection::instance)) {
    json g;
    std::vector<engine::Button*> grid = l->GridButtons();
    g["levels"] = grid.size();
    int open = 0;
    // An empty grid slot counts towards "levels" but never towards "open".
    for (engine::Button* b : grid)
      if (b && b->interactable()) ++open;
    g["open"] = open;
    g["cards"] = l->racingLevelProps.size();
    g["card"] = l->selectedCard();
    // The row is found by walking up from the first card; with no card or no scroll view above it,
    // "cardScroll" is left out.
    if (!l->racingLevelProps.empty() && l->racingLevelProps.front().levelCard)
      if (auto* row =
              l->racingLevelProps.front().levelCard->GetComponentInParent<engine::ScrollRect>())
        g["cardScroll"] = row->horizontalNormalizedPosition();
    g["leaving"] = l->leaving();
    if (!grid.empty() && grid.front())
      if (auto* scroll = grid.front()->GetComponentInParent<engine::ScrollRect>())
        g["scroll"] = scroll->verticalNormalizedPosition();
    j["levels"] = std::move(g);
    j["events"] = EventsSection(*l);
  }
  return j;
}

bool ProgressCommand(const std::vector<std::string>& args, std::string& error) {
  // The command word itself is not among the arguments: args[0] is the field, args[1] the number.
  if (args.size() != 2) {
    error = "progress wants a field and a number, e.g. progress Coins 500";
    return false;
  }
  int value = 0;
  const std::string& text = args[1];
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text: "12x" yields 12 but stops at the x and is refused. A
  // number too large for int fails through ec, and "-5" parses but fails the sign test.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    error = "progress: " + text + " is not a whole number of 0 or more";
    return false;
  }
  // Before the first scene nothing has read the stored record yet: the
  // counter goes into the player's record, never into a new game saved
  // over it.
  GameManager& gm = GameManager::Instance();
  // The flag keeps a second command from loading again over the first one's change.
  if (!gm.Initialized) {
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  SaveData& s = SaveData::Instance();
  // Handled apart from the counters below, which share an int pointer; any nonzero number turns it
  // on.
  if (args[0] == "RemoveAds") {
    // Bought elsewhere: the flag, as 1 or 0.
    s.RemoveAds = value != 0;
    Tovra_SaveLoad::SaveProgress();
    return true;
  }
  int* field = args[0] == "Coins"                   ? &s.Coins
               : args[0] == "CareerLevelsUnlocked"  ? &s.CareerLevelsUnlocked
               : args[0] == "TimeLevelsUnlocked"    ? &s.TimeLevelsUnlocked
               : args[0] == "GTLevelsUnlocked"      ? &s.GTLevelsUnlocked
               : args[0] == "OffroadLevelsUnlocked" ? &s.OffroadLevelsUnlocked
               : args[0] == "extremeUnlocked"       ? &s.extremeUnlocked
                                                    : nullptr;
  // Names match exactly, case included; an unknown one returns before anything is changed or
  // saved.
  if (!field) {
    error = "progress: no counter named " + args[0];
    return false;
  }
  *field = value;
  Tovra_SaveLoad::SaveProgress();
  return true;
}
