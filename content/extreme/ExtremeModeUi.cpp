/*
 * Builds the complete canvas of an extreme ride in one call and hands its screens and changing
 * texts to the controller through gc->Ui. The HUD, the arrow buttons and all the panels are
 * created inactive, and nothing here shows them. Buttons call back into GameController, or into
 * Player_mine for steering, through Refs tested at the time of the press. The pause, win and
 * failure screens share ResultPanel and are filled through CardOf, while the win screen's doubling
 * button goes through the ads manager before the controller pays.
 */
#include "content/extreme/ExtremeModeUi.h"

#include <string>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extreme/GameController.h"
#include "game/extreme/Player_mine.h"
#include "game/services/ads/SafeArea.h"
#include "game/services/ads/Tovra_AdsManager.h"

using namespace engine;

namespace content {

namespace {

namespace th = theme;

GameObject* Overlay(const std::string& name, GameObject* canvas, Color color) {
  GameObject* g = ui::MakePanel(name, canvas, {}, {}, color);
  ui::Rect(g)->Stretch();
  g->SetActive(false);
  return g;
}

// Pins a widget to a corner of its parent. The pivot equals the anchor, so `pos` is the distance
// between matching corners: {1, 1} with {-30, -30} leaves 30 units free at the top and at the
// right.
void Corner(GameObject* g, Vector2 anchor, Vector2 pos) {
  RectTransform* rt = ui::Rect(g);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = pos;
}

// A panel in the middle of a dimmed screen, with its title. When ads run
// the card stands clear of the banner and of the rectangle ad, which an
// interstitial on pause or failure leaves in the bottom left corner.
GameObject* ResultPanel(const std::string& name, GameObject* canvas, const std::string& title,
                        Color titleColor) {
  GameObject* dim = Overlay(name, canvas, Color(0, 0, 0, 0.55f));
  GameObject* area = ui::MakeSafeArea(name + "Area", dim, SafeArea::kBesideRectangle);
  GameObject* card = ui::MakePanel(name + "Card", area, {0, 0}, {1000, 720}, th::kPanel);
  ui::MakeText(name + "Title", card, title, th::kHeadingSize, {0, 280}, {900, 90}, titleColor)
      ->font = th::kFontBold;
  return dim;
}

// Finds the card by the names ResultPanel gives: "pausePanel" leads to
// "pausePanelArea/pausePanelCard". It works only for panels made there, and the two functions must
// change together, since the result of Find is used without a check.
GameObject* CardOf(GameObject* panel) {
  return panel->transform()->Find(panel->name + "Area/" + panel->name + "Card")->gameObject();
}

// One row of the win card, with the label on the left and the value on the right. The label spans
// x from -410 to 50 and the value from 110 to 410, so both keep the same margin inside the card.
// Returns the value's text, which starts at "0", for the controller to fill in.
Text* Line(GameObject* card, const std::string& name, const std::string& label, float y) {
  ui::MakeText(name + "Label", card, label, th::kBodySize, {-180, y}, {460, 60}, th::kText)
      ->alignment = TextAnchor::MiddleLeft;
  Text* value = ui::MakeText(name, card, "0", th::kBodySize, {260, y}, {300, 60}, th::kAccent);
  value->alignment = TextAnchor::MiddleRight;
  value->font = th::kFontBold;
  return value;
}

}  // namespace

void BuildExtremeModeUi(GameController* gc, Player_mine* rider) {
  // The handlers below outlive this call, so they capture Refs and test them instead of holding
  // the raw pointers; a press after the controller or rider is gone does nothing.
  Ref<GameController> c = gc;
  Ref<Player_mine> r = rider;
  // Turns a GameController method without arguments into a button handler that does nothing once
  // the controller is gone.
  auto call = [c](void (GameController::*fn)()) {
    return [c, fn] {
      if (c) (c.get()->*fn)();
    };
  };

  auto* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  // A reference, not a copy: the assignments to `ui` below write into the controller itself. `gc`
  // must therefore not be null.
  ExtremeUi& ui = gc->Ui;

  // The ride's HUD: level, pause.
  GameObject* hud = GameObject::Create<RectTransform>("Hud", canvas->transform());
  ui::Rect(hud)->Stretch();
  // Its corners pin to the top, which gives way to the banner when ads run.
  hud->AddComponent<SafeArea>();
  Text* level = ui::MakeText("Levelno", hud, "LEVEL 1", th::kHeadingSize, {}, {500, 90}, th::kText);
  level->font = th::kFontBold;
  // Clear of the banner, which takes the top middle.
  level->alignment = TextAnchor::MiddleLeft;
  Corner(level->gameObject(), {0, 1}, {40, -30});
  Button* pause = ui::MakeButton("PauseBtn", hud, "II", {}, {130, 110}, th::kButtonQuiet,
                                 call(&GameController::pauseGame));
  Corner(pause->gameObject(), {1, 1}, {-30, -30});
  Text* kills =
      ui::MakeText("killsHud", hud, "KNOCK-OFFS 0", th::kBodySize, {}, {500, 60}, th::kAccent);
  kills->font = th::kFontBold;
  kills->alignment = TextAnchor::MiddleLeft;
  Corner(kills->gameObject(), {0, 1}, {40, -115});
  hud->SetActive(false);
  ui.Hud = hud;
  ui.killsHud = kills;
  ui.Levelno = level;

  // The arrow buttons, held to steer.
  GameObject* arrows = GameObject::Create<RectTransform>("ArrowControls", canvas->transform());
  ui::Rect(arrows)->Stretch();
  // Makes the two arrows as mirror images: `right` chooses the name, the bottom corner, the sign
  // of the offset and the rider's method.
  for (bool right : {false, true}) {
    Button* b = ui::MakeButton(right ? "RightArrowBtn" : "LeftArrowBtn", arrows, right ? ">" : "<",
                               {}, {240, 240}, Color(1, 1, 1, 0.3f), {});
    Corner(b->gameObject(), {right ? 1.0f : 0.0f, 0}, {right ? -60.0f : 60.0f, 60});
    // Steering lasts as long as the button is held, so press and release are handled separately
    // and no click handler is given. Each press sets a flag on the rider that the matching release
    // clears; without the release handler the bike would go on turning.
    b->onPress.AddListener([r, right] {
      if (!r) return;
      right ? r->isRight(true) : r->isLeft(true);
    });
    b->onRelease.AddListener([r, right] {
      if (!r) return;
      right ? r->isRight(false) : r->isLeft(false);
    });
  }
  arrows->SetActive(false);
  ui.ArrowControls = arrows;

  // The choice before the start.
  GameObject* choice = Overlay("controlsPanel", canvas, Color(0, 0, 0, 0.45f));
  GameObject* card = ui::MakePanel("ControlsCard", choice, {0, -40}, {1500, 560}, th::kPanel);
  ui::MakeText("ControlsTitle", card, "How do you want to steer?", th::kHeadingSize, {0, 200},
               {1400, 90}, th::kText)
      ->font = th::kFontBold;
  struct Choice {
    const char* name;
    const char* caption;
    const char* hint;
  } choices[] = {{"TouchBtn", "Swipe", "drag a finger"},
                 {"ArrowsBtn", "Arrows", "two buttons"},
                 {"TiltBtn", "Tilt", "lean the device"},
                 {"KeyboardBtn", "Keyboard", "Left / Right keys"}};
  // The index goes to onControlsSelection as the chosen control: 0 swipe, 1 arrows, 2 tilt, 3
  // keyboard. Reordering `choices` would therefore change what each button selects, not only where
  // it stands.
  for (int i = 0; i < 4; ++i) {
    // Centres four columns 360 apart, at x = -540, -180, 180 and 540. Buttons 320 wide leave gaps
    // of 40 and reach 700 to each side, inside the card's 750.
    float x = -540 + 360.0f * i;
    ui::MakeButton(choices[i].name, card, choices[i].caption, {x, 20}, {320, 170}, th::kButton,
                   [c, i] {
                     if (c) c->onControlsSelection(i);
                   });
    ui::MakeText(std::string(choices[i].name) + "Hint", card, choices[i].hint, th::kSmallSize,
                 {x, -110}, {340, 50}, th::kText);
  }
  ui::MakeText("ControlsGoal", card, "Ride through the gaps, jump the ramps, knock the riders off",
               th::kSmallSize, {0, -210}, {1400, 50}, th::kAccent);
  ui.controlsPanel = choice;

  // Pause.
  GameObject* paused = ResultPanel("pausePanel", canvas, "PAUSED", th::kText);
  GameObject* pauseCard = CardOf(paused);
  ui::MakeButton("ResumeBtn", pauseCard, "Resume", {0, 110}, {520, 110}, th::kButton,
                 call(&GameController::resumeGame));
  ui::MakeButton("PauseRestartBtn", pauseCard, "Restart", {0, -20}, {520, 110}, th::kButtonQuiet,
                 call(&GameController::restart));
  ui::MakeButton("PauseHomeBtn", pauseCard, "Main menu", {0, -150}, {520, 110}, th::kButtonQuiet,
                 call(&GameController::home));
  ui.pausePanel = paused;

  // The win.
  GameObject* won = ResultPanel("LevelComplete", canvas, "LEVEL COMPLETE", th::kAccent);
  GameObject* wonCard = CardOf(won);
  // The three rows are stored in `ui` because their amounts are known only after the ride.
  ui.levelRewardText = Line(wonCard, "levelRewardText", "Level reward", 160);
  ui.killCountText = Line(wonCard, "killCountText", "Knock-off bonus", 80);
  ui.totalRewardtext = Line(wonCard, "totalRewardtext", "Total", -10);
  // Made with an empty handler, because the real one needs a Ref to the button itself, which does
  // not exist until this call returns.
  Button* twice = ui::MakeButton("DoubleRewardBtn", wonCard, "Double it (video)", {0, -130},
                                 {560, 100}, th::kLink, {});
  Ref<Button> twiceRef = twice;
  twice->onClick.AddListener([c, twiceRef] {
    if (!c || !twiceRef || !twiceRef->interactable()) return;
    // Checked before the button is disabled, so when no video is ready the player can press again
    // later; only the caption changes.
    if (!Tovra_AdsManager::IsVideoAvailable()) {
      // Relies on the button's caption being its first child.
      if (GameObject* t = twiceRef->gameObject()->transform()->GetChild(0)->gameObject())
        if (auto* text = t->GetComponent<Text>()) text->text = "No video right now";
      return;
    }
    // One doubling per win, paid when the video has been watched.
    twiceRef->SetInteractable(false);
    // The reward is given in the callback, not on the click. The callback can run much later, so
    // the controller is tested again there. The button is disabled before this call, so a second
    // press cannot ask for another video.
    Tovra_AdsManager::ShowRewardedVideo([c] {
      if (c) c->doubleReward();
    });
  });
  ui::MakeButton("NextBtn", wonCard, "Next level", {-250, -260}, {440, 100}, th::kButton,
                 call(&GameController::nextClick));
  ui::MakeButton("CompleteHomeBtn", wonCard, "Main menu", {250, -260}, {440, 100}, th::kButtonQuiet,
                 call(&GameController::home));
  ui.LevelComplete = won;

  // The fall.
  GameObject* lost = ResultPanel("levelFailed", canvas, "LEVEL FAILED", Color(0.95f, 0.3f, 0.25f));
  GameObject* lostCard = CardOf(lost);
  ui::MakeText("FailedHint", lostCard, "Hurdles and drops end the ride. Try again!", th::kBodySize,
               {0, 120}, {900, 70}, th::kText);
  ui::MakeButton("RetryBtn", lostCard, "Retry", {0, -30}, {520, 110}, th::kButton,
                 call(&GameController::restart));
  ui::MakeButton("FailedHomeBtn", lostCard, "Main menu", {0, -170}, {520, 110}, th::kButtonQuiet,
                 call(&GameController::home));
  ui.levelFailed = lost;

  // The mode unlock, over the win.
  GameObject* unlock = Overlay("NewModeUnlockPanel", canvas, Color(0, 0, 0, 0));
  GameObject* banner =
      ui::MakePanel("UnlockBanner", ui::MakeSafeArea("UnlockArea", unlock, SafeArea::kBelowBanner),
                    {0, 420}, {1300, 130}, th::kAccent);
  // Left empty here, as the text depends on which mode was opened.
  ui.NewModeUnlockPanelText = ui::MakeText("NewModeUnlockPanelText", banner, "", th::kBodySize,
                                           {-120, 0}, {1000, 110}, th::kTextDark);
  Ref<GameObject> unlockRef = unlock;
  // Closes only this overlay; the win screen beneath it stays as it is.
  ui::MakeButton("UnlockOkBtn", banner, "OK", {530, 0}, {180, 90}, th::kButton, [unlockRef] {
    if (unlockRef) unlockRef->SetActive(false);
  });
  // The overlay covers the whole screen but is fully transparent. If it took touches, it would
  // block the win screen's buttons without the player seeing why; this way only the banner and its
  // button respond.
  unlock->GetComponent<Image>()->raycastTarget = false;
  ui.NewModeUnlockPanel = unlock;

  // A plain loading screen: the extreme scene loads without a progress bar.
  GameObject* loading = Overlay("loadingScreen", canvas, th::kBackground);
  ui::MakeText("LoadingScreenText", loading, "Loading", th::kHeadingSize, {0, 0}, {1200, 90},
               th::kText);
  ui.loadingScreen = loading;
}

}  // namespace content
