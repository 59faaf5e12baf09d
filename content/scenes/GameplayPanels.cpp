/*
 * Builds the ride's whole canvas in code: controls, HUD, dialogs, revive offers, video offers and
 * loading panel. Each builder fills the controller's own gameplay_UI by reference, and what the
 * controller has no field for goes back in GameplayCanvas. The order matters, because the offers
 * hang on the result panels and the HUD's coins text, and the security picture finds the HUD
 * through its rock warning. Buttons capture Refs by value and test them at each press, so one that
 * outlives its target does nothing. ShowMissingLevel and BuildRideProgress add to a canvas that
 * already exists.
 */
#include "content/scenes/GameplayPanels.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ui/Theme.h"
#include "content/ui/TouchControlsVisibility.h"
#include "content/ui/Widgets.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/mobileControls.h"
#include "game/frontend/EnableDisableEventHandler.h"
#include "game/frontend/InterstitialRewardedWork.h"
#include "game/frontend/Tovra_OfferWall.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/ReviveManager.h"
#include "game/gameplay/ReviveOfferWall.h"
#include "game/gameplay/RideProgressHud.h"
#include "game/gameplay/RideRestart.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/SafeArea.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

using namespace engine;

namespace content {

namespace {

namespace th = theme;
using Controller = Ref<Tovra_GameController>;

const Color kHudBack = Color(0.08f, 0.10f, 0.16f, 0.72f);
// Mostly see-through, because the controls lie over the road.
const Color kControl = Color(1, 1, 1, 0.30f);

// A small read-out: a caption over a value; returns the value text.
Text* ReadOut(const std::string& name, GameObject* parent, const std::string& caption, Vector2 pos,
              Vector2 size) {
  GameObject* box = ui::MakePanel(name, parent, pos, size, kHudBack);
  // The box lets pointers through, so a read-out does not block a control beneath it.
  box->GetComponent<Image>()->raycastTarget = false;
  // The caption sits a quarter of the height above the middle and the value 0.15 below it: 35 up
  // and 21 down in a box 140 high.
  ui::MakeText(name + "Caption", box, caption, th::kSmallSize, {0, size.y * 0.25f},
               {size.x, size.y * 0.4f}, th::kBarFill);
  return ui::MakeText(name + "Value", box, "", th::kHeadingSize, {0, -size.y * 0.15f},
                      {size.x, size.y * 0.6f}, th::kText);
}

// A hidden dialog in the theme; its card holds the content. The ride's
// dialogs can show with the rectangle ad beside them (after an interstitial
// on pause, failure or completion): when ads run they stand clear of it.
GameObject* Panel(const std::string& name, GameObject* canvas, const std::string& title,
                  Vector2 size = {1100, 760}) {
  // Only the root is handed back; BoxOf finds the card again from the root's name.
  return ui::MakeModal(name, canvas, size, title, SafeArea::kBesideRectangle).root;
}

// The card of a dialog from Panel().
GameObject* BoxOf(GameObject* panel) {
  // For PausePanel this walks PausePanelArea/PausePanelCard. The result is used untested, so it
  // fits only dialogs made by Panel() that still have their first name.
  return panel->transform()->Find(panel->name + "Area/" + panel->name + "Card")->gameObject();
}

// A labelled line of a result panel: "caption" on the left, value on the right.
Text* Line(const std::string& name, GameObject* box, const std::string& caption, float y) {
  // The caption covers x from -400 to 0 and the value 20 to 420, so the two do not touch. The
  // value gets the plain name and the caption the suffix.
  ui::MakeText(name + "Caption", box, caption, th::kBodySize, {-200, y}, {400, 60}, th::kText);
  return ui::MakeText(name, box, "", th::kHeadingSize, {220, y}, {400, 70}, th::kBarFill);
}

Button* Action(const std::string& name, GameObject* box, const std::string& caption, Vector2 pos,
               std::function<void()> fn, Color color = th::kButton) {
  return ui::MakeButton(name, box, caption, pos, {300, 96}, color, std::move(fn));
}

// Next, Retry and Menu along the bottom of a result panel.
void LeaveButtons(const std::string& prefix, GameObject* box, Controller c, bool next) {
  // Buttons are 300 wide. Three stand at -340, 0 and 340, two at -170 and 170, which leaves a gap
  // of 40 either way and keeps the row centred.
  float y = -280;
  if (next)
    Action(prefix + "NextBtn", box, "Next", {340, y}, [c] {
      if (c) c->NextLevel();
    });
  Action(prefix + "RetryBtn", box, "Retry", {next ? 0.0f : 170.0f, y}, [c] {
    if (c) c->RetryLevel();
  });
  Action(
      prefix + "MenuBtn", box, "Menu", {next ? -340.0f : -170.0f, y},
      [c] {
        if (c) c->MainMenu();
      },
      th::kButtonQuiet);
}

// Uses press and release, not a click, because a control acts for as long as it is held. Both
// events pass the same code, which tells the target which control went down or up: 1 pedal, 2
// brake, 3 right, 4 left.
void HoldButton(const std::string& name, GameObject* parent, const std::string& caption,
                Vector2 pos, Ref<InputControls> target, float code) {
  GameObject* g = ui::MakePanel(name, parent, pos, {210, 210}, kControl);
  ui::MakeText(name + "Text", g, caption, th::kBodySize, {}, {210, 210}, th::kTextDark);
  auto* b = g->AddComponent<Button>();
  b->onPress.AddListener([target, code] {
    if (target) target->OnPointerDown(code);
  });
  b->onRelease.AddListener([target, code] {
    if (target) target->OnPointerUp(code);
  });
}

// One hand's layout: pedal and brake under `pedalSide` (+1 right, -1
// left), steering under the other thumb.
GameObject* Layout(const std::string& name, GameObject* parent, float pedalSide,
                   Ref<InputControls> controls) {
  GameObject* g = GameObject::Create<RectTransform>(name, parent->transform());
  ui::Rect(g)->Stretch();
  // For pedalSide 1 the pedal is at 800 and the brake at 560, with left at -800 and right at -560.
  // For -1 the pedal is at -800, the brake at -560, left at 560 and right at 800. The brake stays
  // on the inner side, and right stays to the right of left in both layouts.
  float px = 800 * pedalSide, sx = -800 * pedalSide;
  HoldButton(name + "PedalBtn", g, "Pedal", {px, -340}, controls, 1);
  HoldButton(name + "BrakeBtn", g, "Brake", {px - 240 * pedalSide, -340}, controls, 2);
  HoldButton(name + "RightBtn", g, "Right", {sx + (pedalSide > 0 ? 240.0f : 0.0f), -340}, controls,
             3);
  HoldButton(name + "LeftBtn", g, "Left", {sx + (pedalSide > 0 ? 0.0f : -240.0f), -340}, controls,
             4);
  return g;
}

// Pins a control laid out from the screen's middle to the top of its
// parent instead, so it follows that edge when the parent gives way to the
// banner.
GameObject* FromTop(GameObject* g) {
  // Expects a control still anchored to the middle and must run once for each, as every run shifts
  // it again. With a reference height of 1080, y = 450 becomes -90, which is the same spot
  // measured from the top edge.
  RectTransform* r = ui::Rect(g);
  r->anchorMin = r->anchorMax = {0.5f, 1};
  r->anchoredPosition.y -= SafeAreaManager::kReferenceHeight / 2;
  return g;
}

// The counterpart for the bottom edge: with a reference height of 1080, y = -420 becomes 120 above
// it.
void FromBottom(GameObject* g) {
  RectTransform* r = ui::Rect(g);
  r->anchorMin = r->anchorMax = {0.5f, 0};
  r->anchoredPosition.y += SafeAreaManager::kReferenceHeight / 2;
}

// For components such as a Text or a Button. The inner call passes a GameObject*, for which the
// plain function above wins over the template, so this does not call itself.
template <typename T>
T* FromTop(T* c) {
  FromTop(c->gameObject());
  return c;
}

// A read-out of the top row: its box, not its value, is what moves.
Text* TopReadOut(const std::string& name, GameObject* parent, const std::string& caption,
                 Vector2 pos, Vector2 size) {
  Text* value = ReadOut(name, parent, caption, pos, size);
  // ReadOut returns the value text, whose parent is the box. Moving the text alone would tear it
  // out of its box.
  FromTop(value->transform()->parent()->gameObject());
  return value;
}

void Hud(GameplayCanvas& out, Gameplay_UI& ui, Controller c) {
  GameObject* canvas = out.canvas;
  GameObject* hud = GameObject::Create<RectTransform>("Hud", canvas->transform());
  ui::Rect(hud)->Stretch();
  // When ads run, the banner takes a strip at the top: the top row goes
  // under it, the speed stays at the bottom edge.
  hud->AddComponent<SafeArea>();
  // An event is numbered among the events, not the career's levels.
  const char* levelCaption = GameManager::Instance().isSpecialLevel ? "EVENT" : "LEVEL";
  ui.gameLevel = TopReadOut("LevelBox", hud, levelCaption, {-820, 450}, {220, 140});
  ui.levelTime = TopReadOut("ClockBox", hud, "TIME", {0, 450}, {300, 140});
  ui.totalCoins = TopReadOut("CoinsBox", hud, "COINS", {-570, 450}, {260, 140});
  out.hud = hud->AddComponent<GameplayHud>();
  out.hud->gameController = c;
  out.hud->speedText = ReadOut("SpeedBox", hud, "KM/H", {0, -420}, {220, 140});
  // The speed box was laid out from the middle like the rest, and is pinned to the bottom so that
  // the banner's strip does not push it.
  FromBottom(out.hud->speedText->transform()->parent()->gameObject());
  out.hud->flipsText = TopReadOut("FlipsBox", hud, "FLIPS", {-330, 450}, {200, 140});
  // The split against the ghost at a checkpoint, under the clock; the ghost shows it.
  Text* split = FromTop(
      ui::MakeText("GhostSplit", hud, "", th::kHeadingSize, {0, 330}, {420, 90}, th::kText));
  split->gameObject()->SetActive(false);
  // ReadOut named these texts LevelBoxValue, ClockBoxValue and CoinsBoxValue; from here on they
  // carry the names of the fields that hold them.
  ui.gameLevel->gameObject()->name = "gameLevel";
  ui.levelTime->gameObject()->name = "levelTime";
  ui.totalCoins->gameObject()->name = "totalCoins";

  Button* pause =
      ui::MakeButton("PauseBtn", hud, "II", {860, 450}, {130, 130}, th::kButtonQuiet, [c] {
        // Not over a result, the instruction or a revive offer: they hold the
        // game still themselves.
        if (!c || c->isCompleteCalled || c->isfailedCalled || engine::Time::timeScale == 0) return;
        // The Resume button in ResultPanels undoes these two steps, so a change to one belongs in
        // the other too.
        if (c->gameplay_UI.pausePanel) c->gameplay_UI.pausePanel->SetActive(true);
        c->PauseGame(true);
      });
  // The bicycle is looked up at each press, not captured when the HUD is built, as another one may
  // be active by then. With none active the press does nothing.
  Button* restart =
      ui::MakeButton("RestartBtn", hud, "Restart", {660, 450}, {230, 130}, th::kButtonQuiet, [] {
        // The ride's bicycle is the one that is active.
        if (auto* r = FindObjectOfType<RideRestart>()) r->Request();
      });
  FromTop(pause);
  FromTop(restart);
  // Keeps its anchor in the middle, unlike the top row. SecurityScreen reaches the HUD through
  // this panel's parent, so it must stay a direct child.
  GameObject* warning =
      ui::MakePanel("LandSlidingImage", hud, {0, 250}, {640, 110}, Color::FromBytes(230, 80, 20));
  ui::MakeText("LandSlidingText", warning, "FALLING ROCKS!", th::kHeadingSize, {}, {640, 110},
               th::kText);
  ui.LandSlidingImage = warning->GetComponent<Image>();
  warning->SetActive(false);
}

// Places a panel by a corner or edge of its parent, not by the middle. The position is set last
// because it is measured from the anchor to the pivot, and both must be in place for it to mean
// what the caller wrote.
GameObject* Square(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                   Vector2 pos, Vector2 size, const std::string& caption = {}) {
  GameObject* g = ui::MakePanel(name, parent, {}, size, kControl);
  RectTransform* rt = ui::Rect(g);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  if (!caption.empty())
    ui::MakeText(name + "Label", g, caption, th::kSmallSize, {}, size, th::kTextDark);
  return g;
}

// The two-stick layout: the right stick pedals and steers, the left one
// shifts the rider's weight; its buttons are found by name.
void Sticks(GameObject* all) {
  GameObject* sticks = GameObject::Create<RectTransform>("MobileControls", all->transform());
  ui::Rect(sticks)->Stretch();
  auto* mobile = sticks->AddComponent<mobileControls>();
  // Anchor and pivot are both the lower right corner, so the stick's own corner lies 40 in and 40
  // up from the screen's.
  GameObject* right = Square("Stick", sticks, {1, 0}, {1, 0}, {-40, 40}, {360, 360});
  // The knob's centre starts on the stick's lower right corner. It ignores pointers, so a touch on
  // it reaches the stick behind, which is the image handed to mobileControls.
  Square("KnobRight", right, {1, 0}, {0.5f, 0.5f}, {}, {120, 120})
      ->GetComponent<Image>()
      ->raycastTarget = false;
  // The pivot is the right edge here, so x = 400 with a width of 360 puts the stick between 40 and
  // 400 from the left side. Both sticks share one name and are told apart by the references set
  // below.
  GameObject* left = Square("Stick", sticks, {0, 0}, {1, 0}, {400, 0}, {360, 160});
  Square("KnobLeft", left, {1, 0}, {0.5f, 0.5f}, {}, {100, 100})
      ->GetComponent<Image>()
      ->raycastTarget = false;
  mobile->bgImgJoyRight = right->GetComponent<Image>();
  mobile->bgImgJoyLeft = left->GetComponent<Image>();
  // These two are not handed over by reference, so their names must stay as they are for the
  // lookup to find them.
  Square("Button_X", sticks, {1, 0.5f}, {0.5f, 0.5f}, {-120, 0}, {160, 160}, "Rear brake");
  Square("Button_rev", sticks, {0, 0.5f}, {0.5f, 0.5f}, {120, 0}, {160, 160}, "Reverse");
  // Hidden at first, so the ride begins with the button layout.
  sticks->SetActive(false);
}

void Controls(GameplayCanvas& out, Gameplay_UI& ui) {
  GameObject* all = GameObject::Create<RectTransform>("CycleControls", out.canvas->transform());
  ui::Rect(all)->Stretch();
  GameObject* buttons = GameObject::Create<RectTransform>("InputControls", all->transform());
  ui::Rect(buttons)->Stretch();
  out.buttons = buttons->AddComponent<InputControls>();
  Ref<InputControls> controls = out.buttons;
  // The shared parent of buttons and sticks, so switching it off removes both kinds of control at
  // once.
  ui.cycleAllControls = all;
  // The buttons sit one level down, so hiding them from a player at the
  // keyboard leaves the input component above reading keys.
  GameObject* touch = GameObject::Create<RectTransform>("TouchButtons", buttons->transform());
  ui::Rect(touch)->Stretch();
  buttons->AddComponent<TouchControlsVisibility>()->targets = {touch};
  // Both layouts are built active over the same places. Nothing here picks one; ui holds each so
  // that the unwanted one can be switched off.
  ui.cycleRightControls = Layout("RightControls", touch, 1, controls);
  ui.cycleLeftControls = Layout("LeftControls", touch, -1, controls);
  Sticks(all);
}

// Builds the ride's dialogs and stores each panel and its texts in ui. The variable box is reused:
// it must be set from the new panel before lines or buttons are added, or they would land on the
// card of the dialog before.
void ResultPanels(GameObject* canvas, Gameplay_UI& ui, Controller c) {
  GameObject* pause = Panel("PausePanel", canvas, "PAUSED", {800, 560});
  GameObject* box = BoxOf(pause);
  // Hides the dialog before the game resumes, so it does not stay up over a running ride.
  Action("ResumeBtn", box, "Resume", {0, 120}, [c] {
    if (!c) return;
    if (c->gameplay_UI.pausePanel) c->gameplay_UI.pausePanel->SetActive(false);
    c->ResumeGame();
  });
  Action("PauseRetryBtn", box, "Retry", {0, 0}, [c] {
    if (c) c->RetryLevel();
  });
  Action(
      "PauseMenuBtn", box, "Menu", {0, -120},
      [c] {
        if (c) c->MainMenu();
      },
      th::kButtonQuiet);
  ui.pausePanel = pause;

  GameObject* complete = Panel("LevelCompletePanel", canvas, "LEVEL COMPLETE");
  box = BoxOf(complete);
  // The medal of the ride and what each takes; the ride's end fills it in.
  ui::MakeText("levelCompleteMedal", box, "", th::kBodySize, {0, 262}, {1040, 56}, th::kBarFill);
  ui.levelCompleteCoins = Line("levelCompleteCoins", box, "Coins", 180);
  ui.levelCompleteFlips = Line("levelCompleteFlips", box, "Flips", 90);
  // Caption and value share one row inside one box, so switching off either rectangle hides the
  // whole line and not just the number.
  GameObject* best = GameObject::Create<RectTransform>("BestTimeBox1", box->transform());
  GameObject* row = GameObject::Create<RectTransform>("BestTimeRow1", best->transform());
  ui.bestTime1 = Line("bestTime1", row, "Best time", 0);
  LeaveButtons("Complete", box, c, true);
  ui.levelCompletePanel = complete;

  // Has no best-time line, so its two lines sit lower than those of the other completion dialogs.
  GameObject* free = Panel("FreeModeCompletePanel", canvas, "RIDE COMPLETE");
  box = BoxOf(free);
  ui.freeMode_levelCompleteCoins = Line("freeMode_levelCompleteCoins", box, "Coins", 150);
  ui.freeMode_levelCompleteFlips = Line("freeMode_levelCompleteFlips", box, "Flips", 50);
  LeaveButtons("Free", box, c, true);
  ui.freeMode_LevelComplete = free;

  GameObject* game = Panel("GameCompletePanel", canvas, "ALL LEVELS COMPLETE");
  box = BoxOf(game);
  ui.gameCompleteCoins = Line("gameCompleteCoins", box, "Coins", 180);
  ui.gameCompleteFlips = Line("gameCompleteFlips", box, "Flips", 90);
  best = GameObject::Create<RectTransform>("BestTimeBox2", box->transform());
  row = GameObject::Create<RectTransform>("BestTimeRow2", best->transform());
  ui.bestTime2 = Line("bestTime2", row, "Best time", 0);
  LeaveButtons("GameComplete", box, c, true);
  ui.gameCompletePanel = game;

  GameObject* fail = Panel("LevelFailPanel", canvas, "LEVEL FAILED");
  box = BoxOf(fail);
  ui.levelFailedReason =
      ui::MakeText("levelFailedReason", box, "", th::kHeadingSize, {0, 190}, {900, 80}, th::kText);
  ui.levelFailedCoins = Line("levelFailedCoins", box, "Coins", 60);
  ui.levelFailedFlips = Line("levelFailedFlips", box, "Flips", -40);
  // A failed level offers no Next, so Retry and Menu move together about the middle.
  LeaveButtons("Fail", box, c, false);
  ui.levelFailPanel = fail;

  GameObject* unlock = Panel("ModeUnlockPanel", canvas, "NEW MODE", {1000, 420});
  box = BoxOf(unlock);
  ui.ModeUnlockPanelText =
      ui::MakeText("ModeUnlockPanelText", box, "", th::kBodySize, {0, 20}, {900, 120}, th::kText);
  Ref<GameObject> unlockRef = unlock;
  // OK only hides this dialog and leaves the state of the ride alone, so it can stand over another
  // result.
  Action("ModeUnlockOkBtn", box, "OK", {0, -130}, [unlockRef] {
    if (unlockRef) unlockRef->SetActive(false);
  });
  ui.ModeUnlockPanel = unlock;

  GameObject* instruction = Panel("InstructionPanel", canvas, "HOW TO RIDE IT", {1200, 620});
  box = BoxOf(instruction);
  ui.startInstruction =
      ui::MakeText("startInstruction", box, "", th::kBodySize, {0, 40}, {1080, 300}, th::kText);
  // The dialog is not hidden here; the press does no more than call StartPlaying.
  Action("PlayBtn", box, "Play", {0, -220}, [c] {
    if (c) c->StartPlaying();
  });
  ui.instructionPanel = instruction;
}

// Builds both revive dialogs, the one paid for with a video and the free one. Each has its
// component on its own panel, so the component is as active as the panel it runs.
void RevivePanels(GameplayCanvas& out, Gameplay_UI& ui, Controller c) {
  // The paid revive: the panel is the component's own object.
  GameObject* wall = Panel("OfferWall", out.canvas, "KEEP RIDING?", {1000, 600});
  GameObject* box = BoxOf(wall);
  auto* offer = wall->AddComponent<ReviveOfferWall>();
  offer->gameController = c;
  offer->OfferWall = wall;
  offer->timerProgressBar = ui::MakeBar("OfferTimerBar", box, {0, 90}, {700, 40});
  offer->timerCountDown =
      ui::MakeText("OfferCountDown", box, "5", th::kTitleSize, {0, 10}, {300, 110}, th::kText);
  Ref<ReviveOfferWall> offerRef = offer;
  offer->ShowAdButton = Action("WatchVideoBtn", box, "Revive (video)", {0, -120}, [offerRef] {
    if (offerRef) offerRef->ShowRewardedVideo();
  });
  // Action makes buttons 300 wide; this caption is longer, so the button is widened to 480
  // afterwards.
  offer->ShowAdButton->GetComponent<RectTransform>()->sizeDelta = {480, 96};
  Action(
      "OfferCloseBtn", box, "No thanks", {0, -230},
      [offerRef] {
        if (offerRef) offerRef->CancelOfferWall();
      },
      th::kButtonQuiet);
  // The paid offer is reached through its component in GameplayCanvas. The free one is split: its
  // component goes there too, but its panel goes to ui.
  out.offerWall = offer;

  // The free revive.
  GameObject* panel = Panel("RevivePanel", out.canvas, "REVIVE", {900, 560});
  box = BoxOf(panel);
  auto* manager = panel->AddComponent<ReviveManager>();
  manager->gameController = c;
  manager->reviveFillBar = ui::MakeBar("ReviveFillBar", box, {0, 90}, {600, 40});
  manager->reviveCount =
      ui::MakeText("reviveCount", box, "5", th::kTitleSize, {0, 10}, {300, 110}, th::kText);
  Ref<ReviveManager> managerRef = manager;
  // Both must hear of the revive: the manager that owns the offer first, then the controller. Each
  // is tested by itself, so one that is gone does not stop the other.
  Action("ReviveBtn", box, "Revive", {0, -110}, [c, managerRef] {
    if (managerRef) managerRef->RevivePlayer();
    if (c) c->RevivePlayer();
  });
  Action(
      "NoThanksBtn", box, "No thanks", {0, -220},
      [managerRef] {
        if (managerRef) managerRef->NoThanks();
      },
      th::kButtonQuiet);
  out.reviveManager = manager;
  ui.revivePanel = panel;
}

// What the bonus video after a level pays.
constexpr int kBonusCoins = 250;

// The doubling offer on one completion panel, shown once a video is at hand.
void DoubleCoinsOffer(const Ref<GameObject>& panel, const std::string& name) {
  // Each completion panel gets an offer component of its own, and a panel that was not built is
  // skipped.
  if (!panel) return;
  auto* offers = panel->AddComponent<Tovra_OfferWall>();
  Ref<Tovra_OfferWall> self = offers;
  // At y = -130 and 96 high the button covers -178 to -82. That clears the best-time line, which
  // ends at -35, and the bottom row, which begins at -232.
  engine::Button* b = ui::MakeRoundButton(
      name, BoxOf(panel.get()), "Double coins (video)", {0, -130}, {560, 96}, th::kLink, [self] {
        if (self) self->ShowRewardedVideo(Tovra_OfferWall::kDoubleCoins);
      });
  // Hidden until the offers see a video at hand.
  b->gameObject()->SetActive(false);
  // Hands the button's visibility to the component; a button missing from this list would stay
  // hidden.
  offers->OfferWalls.push_back(b->gameObject());
}

// One dark screen holds two panels, the countdown and the reward, and the component on the
// level-complete panel switches between them. The coin lines and the total are captured as Refs,
// so the payout later writes to the texts that ResultPanels and Hud made.
void BonusVideo(GameObject* canvas, Gameplay_UI& ui) {
  if (!ui.levelCompletePanel) return;
  GameObject* screen =
      ui::MakePanel("RewardedInterstitialScreen", canvas, {}, {}, engine::Color(0, 0, 0, 0.7f));
  ui::Rect(screen)->Stretch();
  GameObject* countdown =
      ui::MakeRoundPanel("RewardedCountDownPanel", screen, {}, {900, 560}, th::kCard);
  ui::Bold(ui::MakeText("RewardedCountDownTitle", countdown, "BONUS VIDEO", th::kHeadingSize,
                        {0, 190}, {860, 80}, th::kAccent));
  ui::MakeText("RewardedCountDownText", countdown,
               "A short video pays " + std::to_string(kBonusCoins) + " coins more. Starts in",
               th::kBodySize, {0, 90}, {860, 60}, th::kText);
  auto* work = ui.levelCompletePanel->AddComponent<InterstitialRewardedWork>();
  work->countDownText = ui::MakeText("RewardedCountDown", countdown, "03", th::kTitleSize, {0, -20},
                                     {300, 120}, th::kBarFill);
  Ref<InterstitialRewardedWork> self = work;
  ui::MakeRoundButton("RewardedSkipBtn", countdown, "No thanks", {0, -190}, {340, 96},
                      th::kButtonQuiet, [self] {
                        if (self) self->onSkipButtonClick();
                      });
  GameObject* granted = ui::MakeRoundPanel("RewardGrantedPanel", screen, {}, {900, 460}, th::kCard);
  ui::Bold(ui::MakeText("RewardGrantedTitle", granted, "BONUS!", th::kHeadingSize, {0, 140},
                        {860, 80}, th::kAccent));
  work->rewardText =
      ui::MakeText("RewardGrantedText", granted, "+" + std::to_string(kBonusCoins) + " coins",
                   th::kHeadingSize, {0, 20}, {860, 80}, th::kBarFill);
  ui::MakeRoundButton("RewardGrantedOkBtn", granted, "OK", {0, -140}, {300, 96}, th::kButton,
                      [self] {
                        if (self) self->onRewardGrantedPanelOkClcik();
                      });
  // Hiding the reward by itself and the countdown through the screen means that the countdown is
  // what appears when the screen is shown.
  granted->SetActive(false);
  screen->SetActive(false);
  work->interstitailScreen = screen;
  work->rewardInterstitialCountDownPanel = countdown;
  work->rewardedPanel = granted;
  work->currentRewardAmount = kBonusCoins;
  // Hud must have set this by now, because the listener below keeps a copy of the Ref as it is
  // here.
  Ref<Text> total = ui.totalCoins;
  // The panel's own coins line says what the level paid, the bonus included.
  std::vector<Ref<Text>> paid = {ui.levelCompleteCoins, ui.freeMode_levelCompleteCoins,
                                 ui.gameCompleteCoins};
  work->oncompleteEvent.AddListener([total, paid] {
    for (const Ref<Text>& line : paid) {
      // A line left empty belongs to a panel this ride did not fill in. It would parse as 0 and
      // come out as 250 coins.
      if (!line || line->text.empty()) continue;
      char* end = nullptr;
      const long long shown = std::strtoll(line->text.c_str(), &end, 10);
      // A text that is a number to its last character is raised, 120 to 370; one with anything
      // after the digits is left alone.
      if (*end == '\0')
        line->text = std::to_string(std::min<long long>(shown + kBonusCoins, INT_MAX));
    }
    SaveData& save = SaveData::Instance();
    // Added in the wider type and capped at INT_MAX before narrowing, so the stored coins cannot
    // wrap to a negative number.
    save.Coins = static_cast<int>(
        std::min<long long>(static_cast<long long>(save.Coins) + kBonusCoins, INT_MAX));
    // Comes after the addition so that the bonus is written with the progress, and before the HUD
    // shows the new total.
    Tovra_SaveLoad::SaveProgress();
    if (total) total->text = std::to_string(save.Coins);
  });
  // The component is told when the panel is shown and hidden through these events, so the
  // countdown is tied to the panel and not to the building of it.
  auto* events = ui.levelCompletePanel->AddComponent<EnableDisableEventHandler>();
  events->onEnableEvent.AddListener([self] {
    if (self) self->OnEnableCongratzPanel();
  });
  events->onDisableEvent.AddListener([self] {
    if (self) self->OnDisableCongratzPanel();
  });
}

// The ride's video offers on its result panels: doubling a finished
// level's coins, and on the level-complete panel the countdown to a bonus
// video with a plain interstitial when none can be offered.
void Offers(GameObject* canvas, Gameplay_UI& ui) {
  DoubleCoinsOffer(ui.levelCompletePanel, "DoubleCoinsBtn");
  DoubleCoinsOffer(ui.freeMode_LevelComplete, "FreeDoubleCoinsBtn");
  DoubleCoinsOffer(ui.gameCompletePanel, "GameCompleteDoubleCoinsBtn");
  BonusVideo(canvas, ui);
}

// A box of the HUD that lets pointers through to the controls.
GameObject* HudBox(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* box = ui::MakePanel(name, parent, pos, size, kHudBack);
  box->GetComponent<Image>()->raycastTarget = false;
  return box;
}

// The security camera's picture over the ride, shown while the rider
// passes a camera: its frame and caption come and go with it.
void SecurityScreen(Tovra_GameController* c) {
  // The warning serves as the way to the HUD, so Hud must have run first. Without it no picture is
  // built, and CameraRawImage keeps what it had.
  Image* warning = c->gameplay_UI.LandSlidingImage.get();
  if (!warning) return;
  GameObject* hud = warning->transform()->parent()->gameObject();
  GameObject* holder = GameObject::Create<RectTransform>("CameraRawImage", hud->transform());
  RectTransform* rt = ui::Rect(holder);
  rt->sizeDelta = Vector2(1920, 1080);
  auto* screen = holder->AddComponent<RawImage>();
  screen->raycastTarget = false;
  // Only the image is disabled, while the holder stays active. The frame is a separate object with
  // its own switch below, so showing the picture takes both.
  screen->SetEnabled(false);
  GameObject* frame =
      ui::MakePanel("CameraFrame", holder, {0, 300}, {560, 90}, Color::FromBytes(20, 20, 20, 200));
  ui::MakeText("CameraCaption", frame, "REC  CAM 03", theme::kHeadingSize, {}, {560, 90},
               Color::FromBytes(255, 70, 60));
  frame->SetActive(false);
  c->gameplay_UI.CameraRawImage = screen;
  // Under the warning and the controls: the picture is a backdrop.
  holder->transform()->SetSiblingIndex(0);
}

}  // namespace

// The controller must not be null, and the returned struct and the controller's gameplay_UI
// together reach all that is built. The dialogs start hidden. The picture of the security camera
// is made for offroad rides alone.
GameplayCanvas BuildGameplayCanvas(Tovra_GameController* controller, bool offroad) {
  GameplayCanvas out;
  out.canvas = GameObject::Create<RectTransform>("Canvas");
  out.canvas->AddComponent<Canvas>();
  // A reference, not a copy: what the builders store here is what the controller reads during the
  // ride.
  Gameplay_UI& ui = controller->gameplay_UI;
  Controller c = controller;
  Controls(out, ui);
  Hud(out, ui, c);
  ResultPanels(out.canvas, ui, c);
  RevivePanels(out, ui, c);
  Offers(out.canvas, ui);
  // Built after the dialogs on the same canvas, and its three parts are passed to the controller
  // to show progress while a level loads.
  LoadingWidgets loading = ui::MakeLoadingPanel(out.canvas);
  ui.loadingPanel = loading.loadingPanel;
  ui.loadingBarFill = loading.fillBar;
  ui.loadProgressText = loading.progressText;
  if (offroad) SecurityScreen(controller);
  return out;
}

// The level is counted from 0 and shown from 1, so level 4 reads as Level 5. The only way on is
// the Menu button.
void ShowMissingLevel(GameObject* canvas, Tovra_GameController* controller, int level) {
  ui::Modal missing = ui::MakeModal("MissingLevelPanel", canvas, {1100, 520}, "LEVEL NOT FOUND");
  ui::MakeText("MissingLevelText", missing.card,
               "Level " + std::to_string(level + 1) + " of this mode is not in the game's data.",
               th::kBodySize, {0, 40}, {1000, 120}, th::kText);
  Controller c = controller;
  ui::MakeButton("MissingLevelMenuBtn", missing.card, "Menu", {0, -150}, {360, 100}, th::kButton,
                 [c] {
                   if (c) c->MainMenu();
                 });
  // Modals are built hidden, and this one has to be seen at once.
  missing.root->SetActive(true);
}

RideProgressHud* BuildRideProgress(GameObject* canvas, Tovra_GameController* controller,
                                   const std::vector<Vector3>& route, const std::string& caption,
                                   const std::string& levelName) {
  // Without a canvas there is nothing to build on, so callers must be ready for a null result. A
  // canvas that has no child called Hud takes the parts itself, which then do not give way to the
  // banner.
  if (!canvas) return nullptr;
  Transform* hudAt = canvas->transform()->Find("Hud");
  GameObject* hud = hudAt ? hudAt->gameObject() : canvas;
  auto* progress = hud->AddComponent<RideProgressHud>();
  progress->gameController = controller;
  // The route is copied, so the caller's list may go away after this call.
  progress->route = route;
  progress->levelName = levelName;

  // The bar to the finish under the top row, the metres left at its end.
  GameObject* strip = FromTop(HudBox("ProgressBox", hud, {40, 345}, {980, 54}));
  ui::MakeText("ProgressCaption", strip, "START", th::kSmallSize - 6, {-420, 0}, {120, 40},
               th::kBarFill);
  // The bar is 640 wide about x = -20 and so ends at 300, just where the 10 wide finish flag
  // begins. The metres left cover 320 to 490, the strip's right end.
  progress->progressFill = ui::MakeBar("ProgressBar", strip, {-20, 0}, {640, 20});
  GameObject* flag = ui::MakePanel("ProgressFinish", strip, {305, 0}, {10, 36}, th::kText);
  flag->GetComponent<Image>()->raycastTarget = false;
  Text* left =
      ui::MakeText("ProgressLeft", strip, "", th::kSmallSize, {405, 0}, {170, 44}, th::kText);
  progress->distanceText = left;

  // Checkpoints passed, beside the flips; a level without any hides it.
  GameObject* gates = FromTop(HudBox("CheckpointBox", hud, {330, 450}, {240, 140}));
  ui::MakeText("CheckpointBoxCaption", gates, "CHECKPOINTS", th::kSmallSize - 4, {0, 35}, {240, 56},
               th::kBarFill);
  progress->checkpointText =
      ui::MakeText("checkpoints", gates, "", th::kHeadingSize, {0, -21}, {240, 84}, th::kText);
  progress->checkpointBox = gates;
  // Hidden until the progress component knows of a checkpoint to count.
  gates->SetActive(false);

  // The level's number and name over the road as the ride begins.
  GameObject* banner = HudBox("LevelBanner", hud, {0, 190}, {900, 190});
  ui::MakeText("LevelBannerCaption", banner, caption, th::kBodySize, {0, 48}, {860, 60},
               th::kBarFill);
  progress->levelNameText = ui::Bold(ui::MakeText("LevelBannerName", banner, levelName,
                                                  th::kTitleSize, {0, -28}, {860, 100}, th::kText));
  progress->levelBanner = banner;
  // HudBox frees only the box's own image from pointers; the group does the same for the texts
  // inside, so the banner cannot swallow a press while it is up.
  banner->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  banner->SetActive(false);
  return progress;
}

}  // namespace content
