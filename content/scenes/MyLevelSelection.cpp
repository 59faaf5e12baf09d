// The level selection: the grid of the chosen mode, or the racing track
// cards, and the way into the ride.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/GameMixer.h"
#include "content/assets/Music.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/levels/LevelLoader.h"
#include "content/prefabs/Services.h"
#include "content/racing/RacingTrackCatalog.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SelectionWidgets.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/ShineEffect.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/services/ads/SafeArea.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using selection::Face;
using selection::Label;
using ScreenRef = engine::Ref<Tovra_LevelSelection>;
namespace th = theme;

// ScrollView counts rows with it, LevelButton places by it, and the screen gets the same value as
// gridColumns. Ten cells of 150 with nine gaps of 12 come to 1608, which just fits the 1640 of
// kView; an eleventh column would be clipped.
constexpr int kColumns = 10;
constexpr Vector2 kCell{150, 150};
constexpr Vector2 kView{1640, 560};

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 pos, Vector2 size, Color color, ScreenRef screen,
                       std::function<void()> action) {
  // The screen's operations play their own sounds.
  return selection::ScreenButton(name, parent, caption, pos, size, color, screen, false,
                                 std::move(action));
}

// The glint a highlighted button or card sweeps across itself.
void AddShine(GameObject* g, Vector2 size) {
  // The glint is a child of the button and 18% of its width, so a 440 wide card gets a strip of
  // about 79.
  GameObject* glint =
      ui::MakePanel(g->name + "Glint", g, {}, {size.x * 0.18f, size.y}, Color(1, 1, 1, 0.28f));
  auto* image = glint->GetComponent<engine::Image>();
  // Without this the strip, which lies over the button, would take the clicks meant for it.
  image->raycastTarget = false;
  auto* shine = g->AddComponent<ShineEffect>();
  shine->shine = image;
  // Both the strip and its effect start off, so a button shows no glint until the effect is
  // enabled and the strip activated.
  glint->SetActive(false);
  shine->SetEnabled(false);
}

// The pulse and the glint of the chosen button, off until it is chosen.
void AddHighlight(GameObject* g, Vector2 size, float grow) {
  auto* pulse = g->AddComponent<MRS_Manager>();
  pulse->canScale = true;
  // Only x and y grow; z stays at 1 because the button is flat.
  pulse->scale.value = Vector3(grow, grow, 1);
  pulse->scale.duration = 0.6f;
  pulse->SetEnabled(false);
  AddShine(g, size);
}

// A scrolled view over a grid: the wheel, a drag, or the screen's keys move
// it. Returns the content the buttons go in.
GameObject* ScrollView(const std::string& name, GameObject* panel, int count) {
  GameObject* view = ui::MakePanel(name + "View", panel, {0, -30}, kView, Color(0, 0, 0, 0.18f));
  // The content can be taller than the view, so the mask cuts off the rows that are scrolled out.
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->scrollSensitivity = 60;
  // Rounds up so a part-filled last row still counts: 25 levels give (25 + 9) / 10 = 3 rows, and
  // none give 0.
  int rows = (count + kColumns - 1) / kColumns;
  // The 20 is the gap between rows that LevelButton uses, so change both together. Three rows need
  // 3 * 170 + 30 = 540 and are raised to the view's 560, leaving nothing to scroll; four rows need
  // 710 and scroll by 150.
  float height = std::max(kView.y, static_cast<float>(rows) * (kCell.y + 20) + 30);
  auto* content = GameObject::Create<engine::RectTransform>(name + "Content", view->transform());
  auto* rect = ui::Rect(content);
  // Anchored along the view's top edge with its pivot there, the content starts at row one and
  // grows downwards. A sizeDelta of 0 across means exactly as wide as the view, while the y part
  // is the full height.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, height};
  rect->anchoredPosition = {0, 0};
  scroll->content = rect;
  scroll->viewport = ui::Rect(view);
  return content;
}

// One level button: its number, the time panel (second child) and the lock.
engine::Button* LevelButton(const std::string& name, GameObject* content, int index, Color color) {
  int col = index % kColumns;
  int row = index / kColumns;
  Vector2 pos(-(kColumns - 1) * (kCell.x + 12) / 2 + col * (kCell.x + 12),
              -kCell.y / 2 - 20 - row * (kCell.y + 20));
  GameObject* g = ui::MakeRoundPanel(name, content, pos, kCell, color);
  ui::Rect(g)->anchorMin = ui::Rect(g)->anchorMax = {0.5f, 1};
  auto* button = g->AddComponent<engine::Button>();
  button->targetGraphic = g->GetComponent<engine::Image>();
  button->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.7f);
  engine::Text* number = Label(name + "Number", g, std::to_string(index + 1), th::kHeadingSize,
                               {0, 14}, {kCell.x, 80});
  ui::Bold(number);
  GameObject* time =
      ui::MakeRoundPanel(name + "Time", g, {0, -46}, {kCell.x - 16, 40}, Color(0, 0, 0, 0.35f));
  time->GetComponent<engine::Image>()->raycastTarget = false;
  Label(name + "TimeText", time, "00 : 00", th::kSmallSize - 6, {}, {kCell.x - 16, 40}, th::kGold);
  time->SetActive(false);
  GameObject* lock = ui::MakeRoundPanel("Lock", g, {}, kCell, Color(0, 0, 0, 0.5f));
  lock->GetComponent<engine::Image>()->raycastTarget = false;
  selection::Padlock(name + "LockIcon", lock, {0, -34}, 44);
  // A level whose data is bad keeps its button under the lock, marked.
  engine::Text* unavailable = Label(name + "Unavailable", g, "UNAVAILABLE", th::kSmallSize - 8,
                                    {0, -34}, {kCell.x - 10, 40}, th::kDanger);
  unavailable->resizeTextForBestFit = true;
  unavailable->resizeTextMinSize = 12;
  unavailable->resizeTextMaxSize = th::kSmallSize - 8;
  ui::Bold(unavailable)->gameObject()->SetActive(false);
  // The best medal won on the level, in its corner; the screen fills it in.
  Label(name + "Medal", g, "", th::kBodySize, {kCell.x / 2 - 26, kCell.y / 2 - 24}, {44, 44})
      ->gameObject()
      ->SetActive(false);
  AddHighlight(g, kCell, 1.08f);
  return button;
}

// An empty object stretched over the canvas. It groups all the widgets of one mode, so switching
// that single object on or off shows or hides them together.
GameObject* GridPanel(const std::string& name, GameObject* canvas) {
  GameObject* panel = GameObject::Create<engine::RectTransform>(name, canvas->transform());
  ui::Rect(panel)->Stretch();
  return panel;
}

// Fills a scrolled grid and records its buttons. The property types name their button field
// differently (gamelLevel or gameLevel), so the caller passes a pointer to the member to set.
// Entries are appended in level order, so with an empty list to start from, out[i] belongs to
// level i + 1. The other fields keep their defaults.
template <class Props, class Member>
void Grid(const std::string& prefix, GameObject* panel, int count, Color color,
          std::vector<Props>& out, Member member) {
  GameObject* content = ScrollView(prefix, panel, count);
  for (int i = 0; i < count; ++i) {
    Props p;
    p.*member = LevelButton(prefix + "Level" + std::to_string(i + 1), content, i, color);
    out.push_back(p);
  }
}

// The frame round the card the keys have chosen.
void ChosenFrame(GameObject* card, Vector2 size) {
  GameObject* frame =
      GameObject::Create<engine::RectTransform>(card->name + "Chosen", card->transform());
  ui::Rect(frame)->Stretch();
  constexpr float kLine = 8;
  const Vector2 pos[] = {{0, size.y / 2 - kLine / 2},
                         {0, -size.y / 2 + kLine / 2},
                         {-size.x / 2 + kLine / 2, 0},
                         {size.x / 2 - kLine / 2, 0}};
  const Vector2 box[] = {{size.x, kLine}, {size.x, kLine}, {kLine, size.y}, {kLine, size.y}};
  for (int i = 0; i < 4; ++i)
    ui::MakePanel(frame->name + std::to_string(i), frame, pos[i], box[i], th::kGold)
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
  frame->SetActive(false);
}

// The track cards in one row, three whole cards to a view; the wheel, a
// drag, the arrows and Home and End move along it. Each card reads from the
// top: its number with the padlock beside it, its name, the race's values,
// and at the bottom the way in (a tap, or the price to buy it).
void BuildCards(GameObject* panel, Tovra_LevelSelection* screen) {
  const Vector2 card(560, 600);
  constexpr float kGap = 26;
  constexpr int kShown = 3;
  const Vector2 viewSize(kShown * card.x + (kShown + 1) * kGap, 660);
  GameObject* view = ui::MakePanel("RacingView", panel, {0, -40}, viewSize, Color(0, 0, 0, 0.18f));
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->scrollSensitivity = 80;
  auto* content = GameObject::Create<engine::RectTransform>("RacingContent", view->transform());
  auto* rect = ui::Rect(content);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 1};
  rect->pivot = {0, 0.5f};
  const std::vector<RacingTrack>& tracks = RacingTrackCatalog::All();
  float width = static_cast<float>(tracks.size()) * (card.x + kGap) + kGap;
  rect->sizeDelta = {width, 0};
  scroll->content = rect;
  scroll->viewport = ui::Rect(view);
  const char* rows[] = {"LapCount",     "RaceType", "LevelBestTime", "LevelReward",
                        "AiDifficulty", "AiCount",  "TrackLength"};
  constexpr int kRowSize = 30;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const RacingTrack& c = tracks[i];
    std::string name = "RacingCard" + std::to_string(i + 1);
    GameObject* g = ui::MakeRoundPanel(
        name, content, {kGap + card.x / 2 + static_cast<float>(i) * (card.x + kGap), 0}, card,
        th::kCard);
    ui::Rect(g)->anchorMin = ui::Rect(g)->anchorMax = {0, 0.5f};
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = g->GetComponent<engine::Image>();
    // The number keeps clear of the padlock in the top right corner.
    ui::Bold(Label("LevelNo", g, "", th::kHeadingSize, {0, 238}, {360, 70}, th::kAccent));
    // The track's name under its number, so a card reads as a place.
    Label(name + "Name", g, c.name, th::kBodySize - 2, {0, 180}, {500, 46}, th::kGold);
    for (size_t r = 0; r < std::size(rows); ++r) {
      engine::Text* t =
          Label(rows[r], g, "", kRowSize, {0, 116 - 48 * static_cast<float>(r)}, {card.x - 48, 44});
      t->alignment = engine::TextAnchor::MiddleLeft;
      // The labels align their values with spaces; a long value shrinks its row a little.
      t->resizeTextForBestFit = true;
      t->resizeTextMinSize = 22;
      t->resizeTextMaxSize = kRowSize;
    }
    Label(name + "Go", g, "TAP TO RACE", th::kBodySize, {0, -246}, {500, 60}, th::kGold);
    // Dimmed, not hidden: what a locked race offers is what the price buys.
    GameObject* lock = ui::MakeRoundPanel("Lock", g, {}, card, Color(0, 0, 0, 0.4f));
    lock->AddComponent<engine::Button>();
    selection::Padlock(name + "LockIcon", lock, {card.x / 2 - 58, card.y / 2 - 62}, 64);
    GameObject* price = ui::MakeRoundPanel(name + "Buy", lock, {0, -246}, {420, 84}, th::kGold);
    price->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Bold(Label("Price", price, "", th::kBodySize, {}, {400, 76}, th::kTextDark));
    AddShine(g, card);
    // A gentle pulse and a frame on the card the keys have chosen.
    auto* pulse = g->AddComponent<MRS_Manager>();
    pulse->canScale = true;
    pulse->scale.value = Vector3(1.02f, 1.02f, 1);
    pulse->scale.duration = 0.6f;
    pulse->SetEnabled(false);
    ChosenFrame(g, card);
    RacingLevelsTracksData track;
    // A free track is open from the start; the others are bought.
    track.isLocked = c.price > 0;
    track.levelCard = g;
    track.levelPrice = c.price;
    track.levelReward = c.reward;
    // The card shows kilometres; the catalog measures the loop in metres.
    track.trackLength = std::round(c.length / 10) / 100;
    track.lapCount = c.laps;
    track.aiCount = c.opponents;
    track.raceType = c.type;
    track.aiDifficulty = c.difficulty;
    screen->racingLevelProps.push_back(track);
  }
}

// The events' own colour, apart from the gold of the mode tab shown.
constexpr Color kEventsColour = Color::FromBytes(142, 36, 170);

// What an event's price is, by its place: the first is open to everyone.
constexpr int kEventPrices[] = {0, 1500, 3000, 4500, 6000, 8000};

// The twist of an event in a few words, from its level's values.
std::string TwistOf(const LevelRecord& level) {
  std::string out;
  // Puts the dot separator before each part except the first, so a timed level with rain reads
  // "CLOCK  ·  RAIN" and a level without a twist gives an empty string.
  auto add = [&out](const char* part) {
    out += (out.empty() ? "" : "  \u00B7  ") + std::string(part);
  };
  const Gameplay_Level_Props& v = level.values;
  if (v.isTimeBased) add("CLOCK");
  if (v.isRain) add("RAIN");
  if (v.isThunderStorm) add("THUNDER");
  if (v.isWind) add("WIND");
  // Stops at the first flip ramp, so a level with several still names them once.
  for (const TrackPlacement& t : level.triggers)
    if (t.kind == "BackFlip") {
      add("FLIP RAMPS");
      break;
    }
  return out;
}

// The events panel: a card per event, with its twist and reward, a tick
// once won, and a padlock with the price until bought.
void BuildEvents(GameObject* panel, Tovra_LevelSelection* screen) {
  const Vector2 card(500, 250);
  Label("EventsHeading", panel, "SPECIAL EVENTS", th::kHeadingSize, {0, 330}, {900, 80}, th::kGold);
  const std::vector<LevelRecord>& events = LevelLoader::Set(LevelLoader::kEvents);
  const int last = static_cast<int>(std::size(kEventPrices)) - 1;
  for (size_t i = 0; i < events.size(); ++i) {
    const LevelRecord& level = events[i];
    std::string name = "Event" + std::to_string(i + 1);
    int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
    GameObject* g = ui::MakeRoundPanel(
        name, panel,
        {-540.0f + 540.0f * static_cast<float>(col), 130.0f - 290.0f * static_cast<float>(row)},
        card, th::kCard);
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = g->GetComponent<engine::Image>();
    ui::Bold(
        Label(name + "Name", g, level.name, th::kHeadingSize - 8, {0, 70}, {460, 70}, th::kAccent));
    // An event whose data is bad keeps its card, which says so.
    const bool broken = !level.unavailable.empty();
    Label(name + "Twist", g, broken ? "UNAVAILABLE" : TwistOf(level), th::kSmallSize - 2, {0, 10},
          {460, 44}, broken ? th::kDanger : th::kText);
    Label(name + "Reward", g, "WIN " + std::to_string(level.values.winReward), th::kBodySize,
          {0, -60}, {460, 50}, th::kGold);
    Label(name + "Tick", g, "\u2714", th::kHeadingSize, {card.x / 2 - 44, card.y / 2 - 40},
          {60, 60}, th::kOn)
        ->gameObject()
        ->SetActive(false);
    GameObject* lock = ui::MakeRoundPanel("Lock", g, {}, card, Color(0, 0, 0, 0.62f));
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    selection::Padlock(name + "LockIcon", lock, {card.x / 2 - 50, card.y / 2 - 56}, 56);
    GameObject* price = ui::MakeRoundPanel(name + "Buy", lock, {0, -75}, {260, 70}, th::kGold);
    price->GetComponent<engine::Image>()->raycastTarget = false;
    ui::MakeIcon(name + "Coin", price, ui::sprites::Coin(), {-90, 0}, {52, 52});
    ui::Bold(Label(name + "Price", price, "", th::kBodySize, {24, 0}, {180, 60}, th::kTextDark));
    AddHighlight(g, card, 1.04f);
    SpecialLevelProperties p;
    p.gamelLevel = button;
    p.unlockCoins = kEventPrices[std::min(static_cast<int>(i), last)];
    p.unlockType = p.unlockCoins > 0 ? SpecialLevelProperties::UnlockType::withCoins
                                     : SpecialLevelProperties::UnlockType::none;
    p.isLocked = p.unlockCoins > 0;
    p.isCoinBased = p.isLocked;
    screen->specialLevelProps.push_back(p);
  }
}

// The unlock panel: the offer of an event (its card's second child is the
// coin option, whose first child holds the price) or a message about a
// racing track with its close.
void BuildUnlockPanel(GameObject* canvas, LevelSelectionUI& ui, ScreenRef self) {
  GameObject* root = ui::MakePanel("UnlockPanel", canvas, {}, {}, th::kDim);
  ui::Rect(root)->Stretch();
  // Dark, as every other dialog.
  GameObject* card = ui::MakeRoundPanel("UnlockPanelCard", root, {}, {900, 520}, th::kCard);
  ui.notEnoughCoins =
      Label("NotEnoughCoins", card, "", th::kBodySize, {0, -10}, {820, 90}, th::kDanger);
  GameObject* offer = GameObject::Create<engine::RectTransform>("UnlockOffer", card->transform());
  ui::Rect(offer)->Stretch();
  ui::Bold(Label("UnlockPrice", offer, "", th::kHeadingSize, {40, 90}, {300, 80}, th::kBarFill));
  ui::MakeIcon("UnlockCoin", offer, ui::sprites::Coin(), {-110, 90}, {70, 70});
  ui.unlockTitle = ui::Bold(Label("UnlockTitle", offer, "UNLOCK EVENT", th::kHeadingSize, {0, 190},
                                  {820, 80}, th::kAccent));
  Button("UnlockBuyBtn", offer, "BUY", {-200, -170}, {320, 100}, th::kPlay, self,
         [self] { self->PurchaseWithCoins(); });
  Button("UnlockCancelBtn", offer, "CANCEL", {200, -170}, {320, 100}, th::kButtonQuiet, self,
         [self] { self->CancleBtn(); });
  ui.unlockOffer = offer;
  engine::Button* close = Button("UnlockCloseBtn", card, "OK", {0, -170}, {320, 100}, th::kButton,
                                 self, [self] { self->CancleBtn(); });
  ui.unlockClose = close->gameObject();
  ui.unlockPanel = root;
  root->SetActive(false);
}

// The switch has no default; a mode without a case here gets an empty title.
const char* ModeTitle(GameMode mode) {
  switch (mode) {
    case GameMode::CAREER:
      return "CAREER";
    case GameMode::TIME_TRIAL:
      return "TIME TRIAL";
    case GameMode::GT_Stunt:
      return "GT STUNT";
    case GameMode::FREE:
      return "FREE RIDE";
    case GameMode::Racing:
      return "RACING";
    case GameMode::ExtremeRacing:
      return "EXTREME";
    case GameMode::Offroad:
      return "OFF-ROAD";
  }
  return "";
}

}  // namespace

void BuildMyLevelSelection() {
  engine::BuildScope scope;
  CreateServices();
  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  GameObject* backdrop = ui::MakePanel("Backdrop", canvas, {}, {}, Color(1, 1, 1, 0.35f));
  ui::Rect(backdrop)->Stretch();
  backdrop->GetComponent<engine::Image>()->sprite = ui::sprites::Backdrop();
  backdrop->GetComponent<engine::Image>()->raycastTarget = false;

  GameObject* music = GameObject::Create("LevelMusic");
  music->tag = BgSoundController::kMusicTag;
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = assets::MenuMusic();
  source->loop = true;
  source->playOnAwake = false;
  source->outputAudioMixerGroup = assets::GameMixerGroup("bgm");

  auto* screen = GameObject::Create("LevelSelection")->AddComponent<Tovra_LevelSelection>();
  ScreenRef self = screen;
  LevelSelection_Sounds& s = screen->soundProps;
  s.bgMusic = source;
  s.sameBGMInNextScene = false;
  s.defaultBtnSFX = selection::Sound("ButtonClick", "button_click");
  s.nextBtnSFX = selection::Sound("NextClick", "whoosh");
  s.backBtnSFX = selection::Sound("BackClick", "button_back");
  s.selectionBtnSFX = selection::Sound("SelectClick", "button_click");
  s.buyingBtnSFX = selection::Sound("BuyClick", "coin");
  screen->PreviousScene = Scenes::MyMainMenu;
  screen->NextScene = Scenes::MyGamePlay;
  screen->gridColumns = kColumns;
  auto inBuild = [](const char* set) { return static_cast<int>(LevelLoader::Set(set).size()); };
  screen->levelsInBuild.normal = inBuild(LevelLoader::kNormal);
  screen->levelsInBuild.gtStunt = inBuild(LevelLoader::kGtStunt);
  screen->levelsInBuild.offroad = inBuild(LevelLoader::kOffroad);
  auto unavailable = [](const char* set) {
    std::vector<int> out;
    const std::vector<LevelRecord>& levels = LevelLoader::Set(set);
    for (size_t i = 0; i < levels.size(); ++i)
      if (!levels[i].unavailable.empty()) out.push_back(static_cast<int>(i));
    return out;
  };
  screen->unavailableLevels.normal = unavailable(LevelLoader::kNormal);
  screen->unavailableLevels.gtStunt = unavailable(LevelLoader::kGtStunt);
  screen->unavailableLevels.offroad = unavailable(LevelLoader::kOffroad);
  screen->unavailableLevels.events = unavailable(LevelLoader::kEvents);
  // The extreme levels come with their own scene.
  screen->levelsInBuild.extreme = engine::SceneManager::IsRegistered("ExtremeMode") ? -1 : 0;
  LevelSelectionUI& ui = screen->levelSelectionUI;
  ui.defaultImage = ui::sprites::RoundedBox();
  ui.lockedImage = ui::sprites::RoundedBox();

  // The top bar: back, the mode, the coins.
  ui.totalCoins = selection::TopBar(canvas, [self] {
    if (self && !self->leaving()) self->BackBtn();
  });
  GameMode mode = GameManager::Instance().currentGameMode;
  // With ads on, the top banner takes the middle of the top edge: the mode's
  // name goes down to the left end of the tabs' row.
  const bool banner = SafeAreaManager::AdSpaceNow();
  engine::Text* title = banner ? Label("ModeTitle", canvas, ModeTitle(mode), th::kHeadingSize + 8,
                                       {-650, 332}, {560, 80}, th::kAccent)
                               : Label("ModeTitle", canvas, ModeTitle(mode), th::kTitleSize,
                                       {0, 455}, {900, 110}, th::kAccent);
  ui::Bold(title);
  ui.modeTitle = title;

  GameObject* normal = GridPanel("NormalLevelPanel", canvas);
  ui.normalLevelPanel = normal;
  Grid("Normal", normal, GameManager::totalLevelsCount, th::kButton, screen->normalLevelProps,
       &NormalLevelProperties::gamelLevel);
  // Career and time trial share the grid; these switch between them.
  engine::Text* titleRef = title;
  engine::Ref<engine::Text> titleHandle = titleRef;
  // The tab of the mode shown is gold.
  struct Tabs {
    engine::Ref<engine::Image> career, timeTrial;
    void Mark(GameMode m) const {
      if (career) career->color = m == GameMode::CAREER ? th::kGold : th::kButton;
      if (timeTrial) timeTrial->color = m == GameMode::TIME_TRIAL ? th::kGold : th::kLink;
    }
  };
  auto tabs = std::make_shared<Tabs>();
  engine::Button* careerTab = Button("CareerTab", normal, "CAREER", {-180, 330}, {320, 84},
                                     th::kButton, self, [self, titleHandle, tabs] {
                                       self->SelectSimpleMode();
                                       tabs->Mark(GameMode::CAREER);
                                       if (titleHandle)
                                         titleHandle->text = ModeTitle(GameMode::CAREER);
                                     });
  engine::Button* timeTab = Button("TimeTrialTab", normal, "TIME TRIAL", {180, 330}, {320, 84},
                                   th::kLink, self, [self, titleHandle, tabs] {
                                     self->SelectTimeMode();
                                     tabs->Mark(GameMode::TIME_TRIAL);
                                     if (titleHandle)
                                       titleHandle->text = ModeTitle(GameMode::TIME_TRIAL);
                                   });
  tabs->career = Face(careerTab)->GetComponent<engine::Image>();
  tabs->timeTrial = Face(timeTab)->GetComponent<engine::Image>();
  tabs->Mark(mode);

  GameObject* stunt = GridPanel("GtLevelsPanel", canvas);
  ui.gtLevelsPanel = stunt;
  Grid("Stunt", stunt, GameManager::gt_StuntTotalLevelsCount,
       mode == GameMode::Offroad ? Color::FromBytes(121, 85, 72) : th::kPlay,
       screen->gtStuntlevelsProps, &GTStuntLevelProperties::gameLevel);

  GameObject* extreme = GridPanel("ExtremePanel", canvas);
  ui.extremePanel = extreme;
  Grid("Extreme", extreme, GameManager::extremeTotalLevelsCount, th::kDanger,
       screen->extremeLevelProps, &NormalLevelProperties::gamelLevel);
  if (mode != GameMode::ExtremeRacing) extreme->SetActive(false);

  GameObject* racing = GridPanel("RacingLevelsPanel", canvas);
  ui.racingLevelsPanel = racing;
  BuildCards(racing, screen);

  engine::Button* play = Button("PlayLevelBtn", canvas, "\u25B6  PLAY", {700, -440}, {400, 120},
                                th::kPlay, self, [self] { self->PlayLevel(); });
  ui.playBtn = play;
  if (mode == GameMode::Racing) play->gameObject()->SetActive(false);
  // A mode whose scene this build lacks shows its grid closed, and says why.
  const char* hint = !engine::SceneManager::IsRegistered(screen->SceneForMode(mode))
                         ? "These levels are not in this build yet"
                     : mode == GameMode::Racing ? "Tap a track to race it"
                                                : "Pick a level, then press play";
  Label("LevelHint", canvas, hint, th::kBodySize, {-300, -440}, {1000, 60}, th::kText);

  // The special events beside the career and time-trial grid, and the
  // buttons that switch between the two.
  GameObject* events = GridPanel("SpecialLevelPanel", canvas);
  ui.specialLevelPanel = events;
  BuildEvents(events, screen);
  events->SetActive(false);
  engine::Button* eventsBtn = Button("EventsBtn", canvas, "EVENTS", {620, 330}, {300, 84},
                                     kEventsColour, self, [self] { self->SpecialEvents(); });
  ui.eventsBtn = eventsBtn->gameObject();
  engine::Button* levelsBtn = Button("GridLevelsBtn", canvas, "LEVELS", {620, 330}, {300, 84},
                                     th::kButton, self, [self] { self->NormalLevels(); });
  ui.levelsBtn = levelsBtn->gameObject();
  levelsBtn->gameObject()->SetActive(false);

  // The answer to a purchase, on a light card so its black success text reads.
  BuildUnlockPanel(canvas, ui, self);

  LoadingWidgets loading = ui::MakeLoadingPanel(canvas);
  ui.loadingPanel = loading.loadingPanel;
  ui.barFill = loading.fillBar;
  ui.loadProgressText = loading.progressText;
}

}  // namespace content
