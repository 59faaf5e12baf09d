/*
 * Runs the level selection screen: it draws the current mode's buttons as open, locked or
 * unavailable, takes taps and keys, and loads the scene the chosen level is ridden in. GameManager
 * carries the mode and the chosen level between scenes, while SaveData holds the unlock counters
 * and best times. Start settles the mode and the choice before it draws, because CheckLevelStatus
 * reads them from GameManager. Taps and arrow keys on a grid meet in OnLevelTapped, which only
 * stores the choice; PlayLevel tests that choice again and leaves through LoadScene. Indexes are
 * zero-based, and a button's place in its list is also its level's number.
 */
#include "game/frontend/Tovra_LevelSelection.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/Helper.h"
#include "game/boot/SceneLoading.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/SelectionScreen.h"
#include "game/frontend/ShineEffect.h"
#include "game/gameplay/replay/RideMedals.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using selection_screen::Log;
using selection_screen::Play;
using selection_screen::Show;

// The time panel's text: the button's second child, its first child.
engine::Text* TimeText(engine::Button* b, engine::GameObject** panel) {
  *panel = nullptr;
  // With fewer than two children there is no time panel, and the caller's panel pointer stays
  // null.
  if (!b || b->transform()->childCount() < 2) return nullptr;
  engine::Transform* p = b->transform()->GetChild(1);
  *panel = p->gameObject();
  // The panel has been handed out by now, so a caller can still hide a panel that has no text in
  // it.
  if (p->childCount() < 1) return nullptr;
  return p->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

// Which list, which counter and which event a mode's grid has.
struct GridEvent {
  // The level number is appended to this to make the event's name; null means the mode logs
  // nothing.
  const char* prefix = nullptr;
  // Passed to Log beside the name.
  const char* value = nullptr;
};

// A mode without a case gets two null pointers, which OnLevelTapped tests before it builds a name
// from them.
GridEvent EventOf(GameMode mode) {
  switch (mode) {
    case GameMode::CAREER:
      return {"career_selected_lvl", "career_lvl_select"};
    case GameMode::TIME_TRIAL:
      return {"t_trail_selected_lvl", "t_trail_lvl_select"};
    case GameMode::GT_Stunt:
      return {"gt_selected_lvl", "gt_lvl_select"};
    case GameMode::Offroad:
      return {"offroad_selected_lvl", "offroad_lvl_select"};
    case GameMode::ExtremeRacing:
      return {"exrtreme_selected_lvl", "gt_lvl_select"};
    default:
      return {};
  }
}

// Stunt and off-road share one set of buttons, but each has its own unlock counter, build limit
// and list of unavailable levels. The buttons therefore have to be redrawn for the mode, not just
// shown.
bool UsesStuntGrid(GameMode m) {
  return m == GameMode::GT_Stunt || m == GameMode::Offroad;
}

}  // namespace

// Both effects are optional on a button. Switching off also puts the scale back to one, so the
// button does not keep whatever size it had when the highlight stopped; a different scale given to
// it in the scene would be lost here.
void Tovra_LevelSelection::SetHighlight(engine::Button* b, bool on) {
  if (!b) return;
  if (auto* pulse = b->GetComponent<MRS_Manager>()) pulse->SetEnabled(on);
  if (auto* shine = b->GetComponent<ShineEffect>()) shine->SetEnabled(on);
  if (!on) b->transform()->SetLocalScale(engine::Vector3::one());
}

void Tovra_LevelSelection::Awake() {
  instance = this;
}

void Tovra_LevelSelection::OnDestroy() {
  // Cleared only while it still points here: another screen's Awake may already have put itself in
  // its place.
  if (instance.get() == this) instance.reset();
}

// The order matters: progress is loaded before the counters are read, the mode is settled before
// the panels and the choice that depend on it, and the buttons are drawn last from all of these.
void Tovra_LevelSelection::Start() {
  Log("level_selection_started", "started");
  // Time scale and audio pause are global, so a scene left while paused would otherwise leave this
  // one frozen and silent.
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  SoundsInitialization();
  GameManager& gm = GameManager::Instance();
  // The flag lives in GameManager, not in the screen, so coming back here does not load the
  // progress a second time over the current state.
  if (!gm.Initialized) {
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  SaveData& save = SaveData::Instance();
  // Grows the list to one time per button. Times already there keep their place, new ones start at
  // 0, and a list that is longer than the buttons is left as it is.
  if (save.playTime.size() < normalLevelProps.size()) {
    save.playTime.resize(normalLevelProps.size(), 0);
    Tovra_SaveLoad::SaveProgress();
  }
  if (levelSelectionUI.totalCoins) levelSelectionUI.totalCoins->text = std::to_string(save.Coins);

  // Back from an event, on the grid it was started from.
  if (gm.isSpecialLevel && gm.specialLevelGridMode == GameMode::TIME_TRIAL)
    gm.currentGameMode = GameMode::TIME_TRIAL;
  const LevelSelectionUI& ui = levelSelectionUI;
  // The default case takes in career and time trial, which share the normal panel.
  switch (gm.currentGameMode) {
    case GameMode::GT_Stunt:
    case GameMode::Offroad:
      Show(ui.gtLevelsPanel, true);
      Show(ui.normalLevelPanel, false);
      Show(ui.racingLevelsPanel, false);
      break;
    case GameMode::Racing:
      Show(ui.racingLevelsPanel, true);
      Show(ui.normalLevelPanel, false);
      Show(ui.gtLevelsPanel, false);
      break;
    case GameMode::ExtremeRacing:
      Show(ui.extremePanel, true);
      Show(ui.racingLevelsPanel, false);
      Show(ui.normalLevelPanel, false);
      Show(ui.gtLevelsPanel, false);
      break;
    default:
      Show(ui.normalLevelPanel, true);
      Show(ui.gtLevelsPanel, false);
      Show(ui.racingLevelsPanel, false);
      break;
  }
  // Back from an event's ride, the events panel opens again on that event.
  const bool fromEvent = gm.isSpecialLevel;
  // Read before the choice is replaced below: after an event, selectedLevel still holds the
  // event's index, not a level of the grid.
  const int eventRidden = gm.selectedLevel;
  // Cleared once it has been copied, so a level started from the grid next is not taken for an
  // event.
  gm.isSpecialLevel = false;
  // The screen opens on the next level to play: the choice held from an
  // earlier visit would otherwise start a level other than the one shown.
  if (gm.currentGameMode != GameMode::Racing)
    gm.selectedLevel = std::max(0, OpenLevels(gm.currentGameMode) - 1);
  SetupLevelButtons();
  CheckLevelStatus();
  LoadSpecialLevels();
  SetupSpecialButtons();
  CheckSpecialLevels();
  // The events stand beside the career and time-trial grid only.
  const bool normalGrid =
      gm.currentGameMode == GameMode::CAREER || gm.currentGameMode == GameMode::TIME_TRIAL;
  // Starts hidden in every mode; the return from an event just below opens it again, so that step
  // has to come after this one.
  Show(ui.specialLevelPanel, false);
  Show(ui.levelsBtn, false);
  Show(ui.eventsBtn, normalGrid && !specialLevelProps.empty());
  Show(ui.unlockPanel, false);
  if (fromEvent && normalGrid) {
    SelectSpecial(eventRidden);
    ShowSpecialLevels();
  }

  // No list, or an empty one, means no track data has been saved yet. Either way the data is
  // settled before the cards are set up.
  const auto& tracks = save.RacingLevelsData;
  if (!tracks || tracks->empty())
    SaveFirstTimeRacinglevelsData();
  else
    loadAllReadySaveRacingLevekInfo();
  SetUpRacingLevelCards();
  if (gm.currentGameMode == GameMode::Racing && !racingLevelProps.empty()) {
    // Back from a race, the row shows the track just raced.
    selectedCard_ = std::clamp(gm.selectedLevel, 0, static_cast<int>(racingLevelProps.size()) - 1);
    HighlightCard(selectedCard_);
    ScrollCardIntoView(selectedCard_);
  }

  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::LevelSelection);
  Tovra_AdsManager::HideAdaptiveBanner();
}

// The keys go to one layer at a time, the front one first: the unlock panel, then the events, then
// the cards or the grid. Each layer returns even when no key was pressed, so an arrow never moves
// a choice hidden behind it.
void Tovra_LevelSelection::Update() {
  if (leaving_) return;
  using engine::Input;
  using engine::KeyCode;
  if (levelSelectionUI.unlockPanel && levelSelectionUI.unlockPanel->activeSelf()) {
    if (Input::GetKeyDown(KeyCode::Escape)) CancleBtn();
    return;
  }
  if (specialLevelsShown()) {
    if (Input::GetKeyDown(KeyCode::Escape)) NormalLevels();
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveSpecialSelection(1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveSpecialSelection(-1);
    if (Input::GetKeyDown(KeyCode::Return)) PlayLevel();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    BackBtn();
    return;
  }
  if (GameManager::Instance().currentGameMode == GameMode::Racing) {
    // One row of cards: the same keys as the grid's, along it.
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveCardSelection(1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveCardSelection(-1);
    if (Input::GetKeyDown(KeyCode::Return)) PressChosenCard();
    if (Input::GetKeyDown(KeyCode::Home)) ScrollCardsTo(0);
    if (Input::GetKeyDown(KeyCode::End)) ScrollCardsTo(1);
    return;
  }
  if (Input::GetKeyDown(KeyCode::RightArrow)) MoveSelection(1);
  if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveSelection(-1);
  // Down is a step of one whole row: with 10 columns, level 3 leads to level 13. MoveSelection
  // holds the step within the open levels.
  if (Input::GetKeyDown(KeyCode::DownArrow)) MoveSelection(gridColumns);
  if (Input::GetKeyDown(KeyCode::UpArrow)) MoveSelection(-gridColumns);
  if (Input::GetKeyDown(KeyCode::Return)) PlayLevel();
  // The far ends of the grid, to look at what is still to come.
  if (Input::GetKeyDown(KeyCode::Home)) ScrollGridTo(1);
  if (Input::GetKeyDown(KeyCode::End)) ScrollGridTo(0);
}

void Tovra_LevelSelection::ScrollGridTo(float position) {
  std::vector<engine::Button*> grid = GridButtons();
  // The scroll view is found through the first button, so an empty grid or a missing first button
  // scrolls nothing.
  if (grid.empty() || !grid.front()) return;
  if (auto* scroll = grid.front()->GetComponentInParent<engine::ScrollRect>()) {
    // Stops any motion still left from a drag, which would carry the grid away from the position
    // set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(position);
  }
}

void Tovra_LevelSelection::SoundsInitialization() {
  BgSoundController::PlayScreenMusic(soundProps.bgMusic.get(), soundProps.sameBGMInNextScene,
                                     &bgMusicReferences);
}

// The value is a count, so the last unlocked index is one less. Time trial and racing both fall to
// the default.
int Tovra_LevelSelection::Counter(GameMode mode) {
  const SaveData& s = SaveData::Instance();
  switch (mode) {
    case GameMode::CAREER:
      return s.CareerLevelsUnlocked;
    case GameMode::GT_Stunt:
      return s.GTLevelsUnlocked;
    case GameMode::Offroad:
      return s.OffroadLevelsUnlocked;
    case GameMode::ExtremeRacing:
      return s.extremeUnlocked;
    default:
      return s.TimeLevelsUnlocked;
  }
}

bool Tovra_LevelSelection::Unavailable(GameMode mode, int index) const {
  // The branches mix the member lists with a temporary empty one, so the result is a copy, kept
  // alive by this reference until the function ends. Extreme and racing have no list, and nothing
  // in them is ever unavailable.
  const std::vector<int>& list = mode == GameMode::GT_Stunt  ? unavailableLevels.gtStunt
                                 : mode == GameMode::Offroad ? unavailableLevels.offroad
                                 : mode == GameMode::ExtremeRacing || mode == GameMode::Racing
                                     ? std::vector<int>{}
                                     : unavailableLevels.normal;
  return std::find(list.begin(), list.end(), index) != list.end();
}

// The smaller of progress and build limit: a counter of 25 with a limit of 20 gives 20, and with a
// limit of -1 gives 25. Unavailable levels are still counted, and the result may exceed the number
// of buttons, so callers test both before they use an index.
int Tovra_LevelSelection::OpenLevels(GameMode mode) const {
  int limit = levelsInBuild.normal;
  if (mode == GameMode::GT_Stunt) limit = levelsInBuild.gtStunt;
  if (mode == GameMode::Offroad) limit = levelsInBuild.offroad;
  if (mode == GameMode::ExtremeRacing) limit = levelsInBuild.extreme;
  int counter = Counter(mode);
  return limit < 0 ? counter : std::min(counter, limit);
}

// Empty references stay in the list as null so that position and level number keep matching; users
// of the list must allow for null. Racing has no grid of its own here and gets the normal one.
std::vector<engine::Button*> Tovra_LevelSelection::GridButtons() const {
  std::vector<engine::Button*> out;
  GameMode mode = GameManager::Instance().currentGameMode;
  if (UsesStuntGrid(mode))
    for (const GTStuntLevelProperties& p : gtStuntlevelsProps)
      out.push_back(p.gameLevel.get());
  else if (mode == GameMode::ExtremeRacing)
    for (const NormalLevelProperties& p : extremeLevelProps)
      out.push_back(p.gamelLevel.get());
  else
    for (const NormalLevelProperties& p : normalLevelProps)
      out.push_back(p.gamelLevel.get());
  return out;
}

void Tovra_LevelSelection::SetupLevelButtons() {
  // Every button of every grid is bound once; the tap looks up the grid of
  // the mode shown at the time of the tap.
  engine::Ref<Tovra_LevelSelection> self = this;
  // The index is captured by value, as each listener needs its own number after the loop has moved
  // on.
  auto bind = [&](engine::Button* b, int i) {
    if (!b) return;
    b->onClick.AddListener([self, i] {
      if (self) self->OnLevelTapped(i);
    });
  };
  for (size_t i = 0; i < normalLevelProps.size(); ++i)
    bind(normalLevelProps[i].gamelLevel.get(), static_cast<int>(i));
  for (size_t i = 0; i < gtStuntlevelsProps.size(); ++i)
    bind(gtStuntlevelsProps[i].gameLevel.get(), static_cast<int>(i));
  for (size_t i = 0; i < extremeLevelProps.size(); ++i)
    bind(extremeLevelProps[i].gamelLevel.get(), static_cast<int>(i));
}

// Also called by MoveSelection, so the keyboard gets the same checks, sound and logging as a tap.
// It changes nothing until all the checks have passed, and it does not start the ride.
void Tovra_LevelSelection::OnLevelTapped(int index) {
  if (leaving_) return;
  std::vector<engine::Button*> grid = GridButtons();
  // Listeners of all the grids end up here, and a longer grid can send an index that the one now
  // shown does not have.
  if (index < 0 || index >= static_cast<int>(grid.size())) return;
  // A button of a grid not shown, or a locked one reached by code.
  if (index >= OpenLevels(GameManager::Instance().currentGameMode)) return;
  if (Unavailable(GameManager::Instance().currentGameMode, index)) return;
  ::Play(soundProps.selectionBtnSFX);
  GameManager::Instance().selectedLevel = index;
  Highlight(grid, index);
  GridEvent e = EventOf(GameManager::Instance().currentGameMode);
  if (e.prefix) {
    std::string name = std::string(e.prefix) + std::to_string(index) + "1";
    Log(name, e.value);
  }
}

// Clears every button first so that at most one is lit. An index outside the list lights none, but
// is still stored.
void Tovra_LevelSelection::Highlight(const std::vector<engine::Button*>& buttons, int index) {
  for (engine::Button* b : buttons)
    SetHighlight(b, false);
  if (index >= 0 && index < static_cast<int>(buttons.size())) SetHighlight(buttons[index], true);
  selectedInGrid_ = index;
}

// Minutes are not turned into hours: 125 gives "02 : 05" and 3600 gives "60 : 00". A negative time
// counts as 0.
std::string Tovra_LevelSelection::FormatPlayTime(int seconds) {
  if (seconds < 0) seconds = 0;
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(seconds / 60) + " : " + two(seconds % 60);
}

namespace {

// A star in the medal's colour in the button's corner, when the level has one.
void ShowMedal(engine::Button* b, int level) {
  // The badge is found by the button's own name plus "Medal", so renaming a button without its
  // child loses the medal quietly.
  engine::GameObject* badge =
      Helper::FindChildByName(b->gameObject(), b->gameObject()->name + "Medal");
  auto* text = badge ? badge->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  auto medal =
      RideMedals::LevelMedal(static_cast<int>(GameManager::Instance().currentGameMode), level);
  badge->SetActive(medal != RideMedals::Medal::None);
  text->text = "\xE2\x98\x85";
  // The last colour serves any medal other than gold and silver. None gets it too, but its badge
  // has just been hidden.
  text->color = medal == RideMedals::Medal::Gold     ? engine::Color(1, 0.8f, 0.16f)
                : medal == RideMedals::Medal::Silver ? engine::Color(0.82f, 0.85f, 0.9f)
                                                     : engine::Color(0.8f, 0.5f, 0.25f);
}

}  // namespace

// Here counter is the number of open levels: with 5, buttons 0 to 4 are open unless unavailable,
// and button 4 gets the highlight. The children looked up by name are optional, and a button
// without one simply skips that step.
void Tovra_LevelSelection::DrawGrid(const std::vector<engine::Button*>& buttons, int counter) {
  const LevelSelectionUI& ui = levelSelectionUI;
  const GameMode mode = GameManager::Instance().currentGameMode;
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* b = buttons[i];
    if (!b) continue;
    const bool unavailable = Unavailable(mode, static_cast<int>(i));
    bool open = static_cast<int>(i) < counter && !unavailable;
    // Marked in the padlock's place: no progress opens it.
    const std::string& name = b->gameObject()->name;
    if (engine::GameObject* mark = Helper::FindChildByName(b->gameObject(), name + "Unavailable"))
      mark->SetActive(unavailable);
    // This only picks padlock or mark. Whether the button is closed at all is shown by "Lock"
    // below, which is on for locked and unavailable levels alike.
    if (engine::GameObject* padlock = Helper::FindChildByName(b->gameObject(), name + "LockIcon"))
      padlock->SetActive(!unavailable);
    if (auto* image = b->GetComponent<engine::Image>())
      image->sprite = open ? ui.defaultImage.get() : ui.lockedImage.get();
    b->SetInteractable(open);
    if (engine::GameObject* lock = Helper::FindChildByName(b->gameObject(), "Lock"))
      lock->SetActive(!open);
    // A first guess at the choice, the newest open level. CheckLevelStatus moves the highlight
    // afterwards if another playable level is chosen, and otherwise this one stays.
    SetHighlight(b, open && static_cast<int>(i) == counter - 1);
    ShowMedal(b, static_cast<int>(i));
  }
}

// Redraws everything that depends on the mode, so call it after changing the mode or the chosen
// level in GameManager.
void Tovra_LevelSelection::CheckLevelStatus() {
  const SaveData& save = SaveData::Instance();
  for (size_t i = 0; i < normalLevelProps.size(); ++i) {
    engine::GameObject* panel = nullptr;
    engine::Text* t = TimeText(normalLevelProps[i].gamelLevel.get(), &panel);
    // The saved list may be shorter than the buttons; a level without an entry shows "00 : 00".
    if (t) t->text = FormatPlayTime(i < save.playTime.size() ? save.playTime[i] : 0);
    // Hidden in every mode first; the time-trial branch further down shows it again for open
    // levels.
    if (panel) panel->SetActive(false);
  }
  GameMode mode = GameManager::Instance().currentGameMode;
  int counter = OpenLevels(mode);
  std::vector<engine::Button*> grid = GridButtons();
  DrawGrid(grid, counter);
  if (UsesStuntGrid(mode)) {
    for (size_t i = 0; i < gtStuntlevelsProps.size(); ++i) {
      engine::GameObject* panel = nullptr;
      // Called only for the panel it hands out; the text itself is not needed here.
      TimeText(gtStuntlevelsProps[i].gameLevel.get(), &panel);
      if (panel) panel->SetActive(false);
      gtStuntlevelsProps[i].isLocked =
          static_cast<int>(i) >= counter || Unavailable(mode, static_cast<int>(i));
    }
  } else if (mode == GameMode::ExtremeRacing) {
    for (size_t i = 0; i < extremeLevelProps.size(); ++i)
      extremeLevelProps[i].isLocked = static_cast<int>(i) >= counter;
  } else {
    for (size_t i = 0; i < normalLevelProps.size(); ++i) {
      bool open = static_cast<int>(i) < counter && !Unavailable(mode, static_cast<int>(i));
      normalLevelProps[i].isLocked = !open;
      engine::GameObject* panel = nullptr;
      TimeText(normalLevelProps[i].gamelLevel.get(), &panel);
      if (panel && mode == GameMode::TIME_TRIAL) panel->SetActive(open);
    }
  }
  // Matches the button DrawGrid lit, and holds unless the stored choice passes the test below.
  selectedInGrid_ = counter - 1;
  int chosen = GameManager::Instance().selectedLevel;
  // The grid's size is tested as well as the counter, since the counter can be ahead of the
  // buttons and chosen is used as an index.
  if (chosen >= 0 && chosen < counter && chosen < static_cast<int>(grid.size()) &&
      !Unavailable(mode, chosen)) {
    Highlight(grid, chosen);
    ScrollIntoView(grid[static_cast<size_t>(chosen)]);
  }
  std::string scene = SceneForMode(mode);
  // The button is dead when the mode's scene is not registered. PlayLevel tests this again,
  // because the Return key reaches it without going through the button.
  if (levelSelectionUI.playBtn)
    levelSelectionUI.playBtn->SetInteractable(mode != GameMode::Racing &&
                                              engine::SceneManager::IsRegistered(scene));
}

void Tovra_LevelSelection::ScrollIntoView(engine::Button* button) {
  // A little room around the button, so it does not sit on the edge.
  if (button) ScrollItemIntoView(button->transform(), Axis::Vertical, 0.25f);
}

// Works on screen rectangles, turning the distance the item sticks out into a share of the scroll
// range. With content 1000 high and a view of 400 the range is 600; an item 80 high with margin
// 0.25 wants 20 of room, and if its low edge less that room lies 30 below the view's, the position
// drops by 30 / 600 = 0.05. An item already clear of both edges leaves the position as it was.
void Tovra_LevelSelection::ScrollItemIntoView(engine::Transform* item, Axis axis, float margin) {
  auto* scroll = item ? item->gameObject()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  if (!scroll || !scroll->content) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(item);
  // A scroll view without a viewport of its own is measured by its own rectangle.
  engine::RectTransform* view = scroll->viewport
                                    ? scroll->viewport.get()
                                    : dynamic_cast<engine::RectTransform*>(scroll->transform());
  if (!rect || !view) return;
  const bool across = axis == Axis::Horizontal;
  engine::Rect b = rect->ScreenRect();
  engine::Rect v = view->ScreenRect();
  engine::Rect c = scroll->content->ScreenRect();
  // Start, end and size of a rectangle along the axis.
  auto lo = [across](const engine::Rect& r) { return across ? r.x : r.y; };
  auto hi = [across](const engine::Rect& r) { return across ? r.xMax() : r.yMax(); };
  auto size = [across](const engine::Rect& r) { return across ? r.width : r.height; };
  // How far the content can travel. At zero or less it all fits, and the divisions below would
  // have no meaning.
  float range = size(c) - size(v);
  if (range <= 0) return;
  float room = size(b) * margin;
  float position =
      across ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
  if (lo(b) - room < lo(v))
    position -= (lo(v) - (lo(b) - room)) / range;
  else if (hi(b) + room > hi(v))
    position += (hi(b) + room - hi(v)) / range;
  scroll->StopMovement();
  // The extra room around the first or last item can ask for a position beyond the end of the
  // content.
  position = std::clamp(position, 0.0f, 1.0f);
  if (across)
    scroll->SetHorizontalNormalizedPosition(position);
  else
    scroll->SetVerticalNormalizedPosition(position);
}

// The step is counted from GameManager's selectedLevel, and a move that finds no playable level
// leaves everything as it was.
void Tovra_LevelSelection::MoveSelection(int step) {
  std::vector<engine::Button*> grid = GridButtons();
  // Limited to the buttons that exist, so that next is a valid index into the grid below.
  int open =
      std::min(OpenLevels(GameManager::Instance().currentGameMode), static_cast<int>(grid.size()));
  if (open <= 0) return;
  const GameMode mode = GameManager::Instance().currentGameMode;
  const int from = GameManager::Instance().selectedLevel;
  // A step too far lands on the end instead of being refused: with 15 open levels, down from 9 by
  // 10 gives 14, and up from 3 gives 0.
  int next = std::clamp(from + step, 0, open - 1);
  // Over an unavailable level to the next one in the same direction; none
  // there, the selection stays.
  const int dir = step > 0 ? 1 : -1;
  // Walks on one level at a time, even after a step of a whole row: with 4 and 5 unavailable,
  // right from 3 ends on 6. It can stop at the edge on a level that is itself unavailable, which
  // the next test turns away.
  while (Unavailable(mode, next) && next + dir >= 0 && next + dir < open)
    next += dir;
  if (next == from || Unavailable(mode, next)) return;
  OnLevelTapped(next);
  ScrollIntoView(grid[static_cast<size_t>(next)]);
}

// Career, time trial and stunt share the scene set in NextScene. The name is only a candidate:
// callers ask SceneManager whether it is registered.
std::string Tovra_LevelSelection::SceneForMode(GameMode mode) const {
  switch (mode) {
    case GameMode::ExtremeRacing:
      return "ExtremeMode";
    case GameMode::Offroad:
      return "OffRoadLevels";
    case GameMode::Racing:
      return kRacingScene;
    default:
      return std::string(EnumName(NextScene));
  }
}

// Mode and choice are set before the redraw, which reads both. Without any open level the choice
// becomes 0, which PlayLevel then refuses. No panel is switched, as career and time trial use the
// same grid.
void Tovra_LevelSelection::SelectSimpleMode() {
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  GameManager::Instance().selectedLevel = std::max(0, OpenLevels(GameMode::CAREER) - 1);
  CheckLevelStatus();
}

// Same buttons as career but with the time-trial counter, so the locks can differ; the redraw also
// brings up the time panels of the open levels.
void Tovra_LevelSelection::SelectTimeMode() {
  GameManager::Instance().currentGameMode = GameMode::TIME_TRIAL;
  GameManager::Instance().selectedLevel = std::max(0, OpenLevels(GameMode::TIME_TRIAL) - 1);
  CheckLevelStatus();
}

// Trusts nothing about the stored choice, since the Return key gets here whatever state the button
// is in. A choice that fails any test is ignored without sound or logging.
void Tovra_LevelSelection::PlayLevel() {
  if (leaving_) return;
  if (specialLevelsShown()) {
    PlaySpecialLevel();
    return;
  }
  GameManager& gm = GameManager::Instance();
  std::string scene = SceneForMode(gm.currentGameMode);
  // A race starts from its card; a level beyond the progress is not offered.
  if (gm.currentGameMode == GameMode::Racing || gm.selectedLevel < 0 ||
      gm.selectedLevel >= OpenLevels(gm.currentGameMode) ||
      gm.selectedLevel >= static_cast<int>(GridButtons().size()) ||
      Unavailable(gm.currentGameMode, gm.selectedLevel) ||
      !engine::SceneManager::IsRegistered(scene))
    return;
  ::Play(soundProps.nextBtnSFX);
  Log("level_selection_completed", "completed");
  // Tells the next scene, and this screen on the way back, that the ride is a plain level and not
  // an event.
  gm.isSpecialLevel = false;
  LoadScene(scene);
}

// Goes to PreviousScene and leaves the mode and the chosen level in GameManager untouched.
void Tovra_LevelSelection::BackBtn() {
  if (leaving_) return;
  ::Play(soundProps.backBtnSFX);
  Log("level_selection_to_main_menu", "completed");
  LoadScene(std::string(EnumName(PreviousScene)));
}

void Tovra_LevelSelection::LoadScene(const std::string& sceneName) {
  if (leaving_) return;
  // Set before loading starts. From here on Update, taps, PlayLevel and BackBtn return at once, so
  // a second press during the loading cannot begin another one.
  leaving_ = true;
  LoadingWidgets widgets;
  widgets.loadingPanel = levelSelectionUI.loadingPanel;
  widgets.fillBar = levelSelectionUI.barFill;
  widgets.progressText = levelSelectionUI.loadProgressText;
  SceneLoading::Start(this, LoadingScreen::LevelSelection, widgets, sceneName);
}

void Tovra_LevelSelection::ShowAds(AD_Placeholders id, const std::string&) {
  Tovra_AdsManager::ShowInterstitial(id);
}

void Tovra_LevelSelection::showBanner() {
  Tovra_AdsManager::ShowBanner();
}
