/*
 * Builds the race's whole interface in code on one canvas and ties it to the race.
 * BuildRaceScreen() makes the riding display, the countdown, the pause, fail, finish and results
 * panels, the replay view and the unlock notice, and stores what must change later in the fields
 * of the RaceScreen it returns. Buttons act on the race manager, the game hooks or the replay
 * through Ref handles that they test at each press. The small helpers above it keep anchoring,
 * colours and button sizes alike.
 */
#include "content/racing/RaceScreenLayout.h"

#include "content/ui/TouchControlsVisibility.h"

#include <string>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/boot/DelayedCounter.h"
#include "game/racing/RaceGameHooks.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceReplay.h"
#include "game/racing/kit/RaceScreen.h"
#include "game/services/ads/SafeArea.h"
#include "game/services/ads/Tovra_AdsManager.h"

using namespace engine;
namespace th = content::theme;

namespace content {

namespace {

Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
            Vector2 anchor, Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = ui::MakeText(name, parent, text, size, pos, box, th::kText);
  // Both anchors go to one point, so `pos` is an offset from there: the time text, with {1, 1} and
  // {-420, -75}, sits 420 left of and 75 below the top right corner.
  RectTransform* r = ui::Rect(t->gameObject());
  r->anchorMin = r->anchorMax = anchor;
  t->alignment = align;
  // Text takes no pointers, so a label lying over a button does not swallow its taps.
  t->raycastTarget = false;
  return t;
}

void HoldButton(const std::string& name, const std::string& caption, GameObject* parent,
                Vector2 anchor, Vector2 pos, InputControls* controls, float code) {
  // The click action is left empty, because this button works by press and release.
  Button* b = ui::MakeButton(name, parent, caption, pos, {190, 190}, Color(1, 1, 1, 0.3f), {});
  RectTransform* r = ui::Rect(b->gameObject());
  r->anchorMin = r->anchorMax = anchor;
  // The listeners outlive this call, so they hold a Ref and test it instead of keeping the bare
  // pointer.
  Ref<InputControls> target = controls;
  b->onPress.AddListener([target, code] {
    if (target) target->OnPointerDown(code);
  });
  // Release must send the same code as press, or the input would stay held after the finger lifts.
  b->onRelease.AddListener([target, code] {
    if (target) target->OnPointerUp(code);
  });
}

GameObject* Panel(const std::string& name, GameObject* canvas, Vector2 size) {
  GameObject* p = ui::MakePanel(name, canvas, {0, 0}, size,
                                Color(th::kPanel.r, th::kPanel.g, th::kPanel.b, 0.92f));
  // Hidden from the start, so the caller can fill it without it showing on the grid.
  p->SetActive(false);
  return p;
}

// One size for all panel buttons, which the callers' positions rely on: 380 apart leaves a gap of
// 20 between buttons 360 wide.
Button* Action(const std::string& name, GameObject* panel, const std::string& caption, Vector2 pos,
               std::function<void()> onClick, Color color = th::kButton) {
  return ui::MakeButton(name, panel, caption, pos, {360, 100}, color, std::move(onClick));
}

}  // namespace

// `race` must not be null, and its replay must be set before this call, since both are read while
// building. Null hooks only leave their buttons without effect.
RaceScreen* BuildRaceScreen(RaceManager* race, RaceGameHooks* hooks, ControlHub* hub) {
  BuildScope scope;
  GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto* screen = canvas->AddComponent<RaceScreen>();
  screen->manager = race;
  // Captured by value in the buttons below, so a press after the race objects are gone does
  // nothing.
  Ref<RaceGameHooks> h = hooks;
  Ref<RaceManager> m = race;

  // The riding screen.
  GameObject* hud = GameObject::Create<RectTransform>("RaceHud", canvas->transform());
  ui::Rect(hud)->Stretch();
  // Its top row is pinned to the top, which gives way to the banner when
  // ads run; the riding buttons keep the bottom edge.
  hud->AddComponent<SafeArea>();
  screen->hudPanel = hud;
  // A level of its own inside the display, so the riding controls can be hidden while the top row
  // stays.
  GameObject* controls = GameObject::Create<RectTransform>("RaceControls", hud->transform());
  ui::Rect(controls)->Stretch();
  auto* buttons = controls->AddComponent<InputControls>();
  buttons->controlHub = hub;
  // Shown to a player who touches the screen; the keys work either way.
  GameObject* touch = GameObject::Create<RectTransform>("TouchButtons", controls->transform());
  ui::Rect(touch)->Stretch();
  // The component sits on the parent and is given only the child, so hiding the buttons leaves it
  // and the input component active.
  controls->AddComponent<TouchControlsVisibility>()->targets = {touch};
  // The last argument is the code InputControls receives, so the numbers must agree with the ones
  // it handles. Neighbours stand 230 apart at a width of 190, leaving 40 between them.
  HoldButton("PedalBtn", "Pedal", touch, {1, 0}, {-150, 150}, buttons, 1);
  HoldButton("BrakeBtn", "Brake", touch, {1, 0}, {-380, 150}, buttons, 2);
  HoldButton("RightBtn", "Right", touch, {0, 0}, {380, 150}, buttons, 3);
  HoldButton("LeftBtn", "Left", touch, {0, 0}, {150, 150}, buttons, 4);
  HoldButton("ResetBtn", "Reset", touch, {1, 0.5f}, {-130, 60}, buttons, 5);
  // Hidden on the grid; the count's last camera brings them back.
  controls->SetActive(false);
  screen->controls = controls;
  Button* pause =
      ui::MakeButton("PauseBtn", hud, "II", {-90, -80}, {120, 110}, th::kButtonQuiet, [m] {
        if (m) m->TogglePause();
      });
  // Moves the anchors to the top right corner, from which {-90, -80} is then measured.
  ui::Rect(pause->gameObject())->anchorMin = ui::Rect(pause->gameObject())->anchorMax = {1, 1};
  screen->positionText = Label("PositionText", hud, "", 84, {0, 1}, {190, -80}, {340, 110});
  screen->lapText = Label("LapText", hud, "", 60, {0.5f, 1}, {0, -70}, {420, 90});
  screen->timeText =
      Label("TimeText", hud, "", 52, {1, 1}, {-420, -75}, {420, 90}, TextAnchor::MiddleRight);
  // Shares its left offset and width with the position text, so the list lines up beneath it.
  screen->standingsText =
      Label("StandingsText", hud, "", 32, {0, 1}, {190, -420}, {340, 560}, TextAnchor::UpperLeft);

  // This text and the race info hang from the canvas, not from the riding display, so hiding that
  // display does not take them with it.
  screen->countdownText =
      Label("CountdownText", canvas, "", 260, {0.5f, 0.5f}, {0, 80}, {600, 320});
  screen->raceInfoText = Label("RaceInfoText", canvas, "", 54, {0.5f, 1}, {0, -190}, {1400, 90});

  // The panels stand clear of the banner and of the rectangle ad, which an
  // interstitial on pause leaves in the bottom left corner.
  GameObject* panels = ui::MakeSafeArea("RacePanels", canvas, SafeArea::kBesideRectangle);

  // Pause.
  GameObject* paused = Panel("PausePanel", panels, {900, 640});
  Label("PauseTitle", paused, "PAUSED", th::kTitleSize, {0.5f, 0.5f}, {0, 220}, {800, 120});
  // Resume calls the same toggle as the pause button, so it relies on the panel being up only
  // while the race is paused.
  Action("ResumeBtn", paused, "Resume", {0, 60}, [m] {
    if (m) m->TogglePause();
  });
  Action("PauseRestartBtn", paused, "Restart", {0, -70}, [h] {
    if (h) h->Restart();
  });
  Action(
      "PauseExitBtn", paused, "Exit", {0, -200},
      [h] {
        if (h) h->Exit();
      },
      th::kButtonQuiet);
  screen->pausePanel = paused;

  // Knocked out or timed out.
  GameObject* fail = Panel("FailPanel", panels, {1100, 640});
  // One panel serves both ways of losing: title and message start empty and are handed to the
  // screen to be filled in.
  screen->failTitleText =
      Label("FailTitle", fail, "", th::kTitleSize, {0.5f, 0.5f}, {0, 200}, {1000, 120});
  screen->failMessageText =
      Label("FailMessage", fail, "", th::kBodySize, {0.5f, 0.5f}, {0, 90}, {1000, 80});
  Action("FailRestartBtn", fail, "Restart", {-200, -160}, [h] {
    if (h) h->Restart();
  });
  Action(
      "FailExitBtn", fail, "Exit", {200, -160},
      [h] {
        if (h) h->Exit();
      },
      th::kButtonQuiet);
  screen->failPanel = fail;

  // Over the line, while the end of the race plays out.
  GameObject* finish = Panel("FinishPanel", panels, {800, 200});
  // No buttons here: the panel only covers the wait until the results.
  Label("FinishTitle", finish, "FINISHED", th::kTitleSize, {0.5f, 0.5f}, {0, 0}, {760, 160});
  screen->finishPanel = finish;

  // Results.
  GameObject* results = Panel("ResultsPanel", panels, {1300, 900});
  Label("ResultsTitle", results, "RESULTS", th::kTitleSize, {0.5f, 0.5f}, {0, 360}, {1000, 120});
  screen->resultsText = Label("ResultsText", results, "", 36, {0.5f, 0.5f}, {-200, 40}, {700, 500},
                              TextAnchor::UpperLeft);
  Label("RewardLabel", results, "Reward", th::kBodySize, {0.5f, 0.5f}, {380, 200}, {400, 60});
  screen->currencyText =
      Label("CurrencyText", results, "0", th::kHeadingSize, {0.5f, 0.5f}, {380, 130}, {400, 80});
  screen->currencyText->gameObject()->AddComponent<DelayedCounter>();
  screen->unlockText =
      Label("UnlockText", results, "", th::kSmallSize, {0.5f, 0.5f}, {380, 60}, {480, 60});
  Action(
      "DoubleRewardBtn", results, "Double coins", {380, -40},
      [h] {
        // The doubling runs from the callback given to the ad, not from the tap. The handle is
        // captured again and tested there, because the race may be gone by the time it runs.
        Tovra_AdsManager::ShowRewardedVideo([h] {
          if (h) h->DoubleReward();
        });
      },
      th::kAccent);
  // Copied once, so giving the manager another replay afterwards would not reach the Replay and
  // Skip buttons.
  Ref<RaceReplay> replay = race->replay;
  Action(
      "ReplayBtn", results, "Replay", {380, -160},
      [replay] {
        if (replay) replay->StartReplay();
      },
      th::kButtonQuiet);
  // Next, Restart and Exit form the bottom row at 380, 0 and -380. Their outer edges reach 560
  // from the middle, inside the panel's half width of 650.
  Action("NextBtn", results, "Next", {380, -360}, [h] {
    if (h) h->Next();
  });
  Action("RestartBtn", results, "Restart", {0, -360}, [h] {
    if (h) h->Restart();
  });
  Action(
      "ExitBtn", results, "Exit", {-380, -360},
      [h] {
        if (h) h->Exit();
      },
      th::kButtonQuiet);
  screen->resultsPanel = results;

  // Watching the race again.
  GameObject* watching = ui::MakeSafeArea("ReplayPanel", canvas, SafeArea::kBelowBanner);
  Label("ReplayTitle", watching, "REPLAY", th::kHeadingSize, {0, 1}, {200, -80}, {360, 90});
  // Action() places buttons for the middle of a panel, so the anchors are moved to the top right
  // corner afterwards.
  Button* skip = Action(
      "SkipReplayBtn", watching, "Skip", {-220, -90},
      [replay] {
        if (replay) replay->StopReplay();
      },
      th::kButtonQuiet);
  ui::Rect(skip->gameObject())->anchorMin = ui::Rect(skip->gameObject())->anchorMax = {1, 1};
  // This view does not come from Panel(), which hides what it makes, so it has to be switched off
  // here.
  watching->SetActive(false);
  screen->replayPanel = watching;

  // The extreme mode opens after the fourth track.
  GameObject* unlock = Panel("ModeUnlockPanel", panels, {1100, 360});
  screen->modeUnlockText =
      Label("ModeUnlockText", unlock, "", th::kHeadingSize, {0.5f, 0.5f}, {0, 60}, {1000, 120});
  // OK closes the notice directly, without going through the manager or the hooks, so the panel
  // itself needs a handle.
  Ref<GameObject> unlockRef = unlock;
  Action("ModeUnlockOkBtn", unlock, "OK", {0, -100}, [unlockRef] {
    if (unlockRef) unlockRef->SetActive(false);
  });
  screen->modeUnlockPanel = unlock;
  return screen;
}

}  // namespace content
