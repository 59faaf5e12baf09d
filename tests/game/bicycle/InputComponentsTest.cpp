/*
 * Checks that the on-screen buttons, the keyboard and the touch sticks turn what the player does
 * into the same ControlHub record, which the bicycle reads. Keys and axes come from a
 * ScriptedInput and are seen when a frame runs, while pointer events are called on the layout
 * directly. The stick handlers write to the hub within the call, so those tests read it without
 * running a frame. A layout that is given no hub finds it by itself in its first frame, which is
 * why the hub is made first and a frame runs before such a layout is used.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Shared set-up: scripted input in place of the devices and one hub for the layouts to write to.
class Inputs : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
    hub = GameObject::Create("gameScenario")->AddComponent<ControlHub>();
  }
  void TearDown() override {
    // The provider is a member of this fixture and dies with it, so Input must let go of it first
    // or it would keep a pointer to a destroyed object.
    Input::SetProvider(nullptr);
    EngineTest::TearDown();
  }
  ScriptedInput input;
  ControlHub* hub = nullptr;
};

TEST_F(Inputs, ButtonCodesPressAndRelease) {
  auto* buttons = GameObject::Create("buttons")->AddComponent<InputControls>();
  buttons->controlHub = hub;
  EXPECT_EQ(InputControls::inst.get(), buttons);
  // Codes 1 to 5 are pedal, rear brake, right, left and restart. The last two rows are codes
  // without a button: 6 is out of range, and 1.5 must not be cut down to 1 and pedal. Of the
  // horizontal column only the sign is compared, as one frame of the ramp is far from the full
  // value.
  struct Case {
    float code;
    float vertical, horizontal;
    bool brake, restart;
  } cases[] = {
      {1, 1 / 1.2f, 0, false, false}, {2, 0, 0, true, false}, {3, 0, 1.1f, false, false},
      {4, 0, -1.1f, false, false},    {5, 0, 0, false, true}, {6, 0, 0, false, false},
      {1.5f, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    buttons->OnPointerDown(c.code);
    Frames(1);
    EXPECT_FLOAT_EQ(hub->Vertical, c.vertical) << c.code;
    // The steering buttons ramp the bars over (see the keys' test below).
    EXPECT_EQ(hub->Horizontal > 0, c.horizontal > 0) << c.code;
    EXPECT_EQ(hub->Horizontal < 0, c.horizontal < 0) << c.code;
    EXPECT_EQ(hub->rearBrakeOn, c.brake) << c.code;
    EXPECT_EQ(hub->restartBike, c.restart) << c.code;
    // One hub serves all rows, so whatever a release left set would show up in the next row.
    buttons->OnPointerUp(c.code);
    Frames(1);
    EXPECT_EQ(hub->Vertical, 0);
    EXPECT_EQ(hub->Horizontal, 0);
    EXPECT_FALSE(hub->rearBrakeOn || hub->restartBike) << c.code;
  }
}

TEST_F(Inputs, PedalButtonAndUpKeyTogetherReachTheManualAndXLatchesTheBrake) {
  auto* buttons = GameObject::Create("buttons")->AddComponent<InputControls>();
  buttons->controlHub = hub;
  // Button and key are added before the division: (1 + 1) / 1.2 is about 1.67, past the 0.9 where
  // the bicycle goes into the manual. The button alone gives 0.83 and stays below it.
  buttons->OnPointerDown(1);
  input.SetAxis("Vertical", 1);
  Frames(1);
  EXPECT_NEAR(hub->Vertical, 2 / 1.2f, 1e-5f);

  input.PressKey(KeyCode::X);
  Frames(1);
  input.ReleaseKey(KeyCode::X);
  Frames(2);
  EXPECT_TRUE(hub->rearBrakeOn) << "the key's release does not let go";
  // The brake button was never pressed here; its release alone undoes what the X key set, and does
  // so at once, without a frame.
  buttons->OnPointerUp(2);
  EXPECT_FALSE(hub->rearBrakeOn);
}

TEST_F(Inputs, TheRestartKeyRestartsInEveryLayout) {
  auto* buttons = GameObject::Create("buttons")->AddComponent<InputControls>();
  buttons->controlHub = hub;
  auto* sticks = GameObject::Create("sticks")->AddComponent<mobileControls>();
  auto* keys = GameObject::Create("keys")->AddComponent<keyboardControls>();
  // All three layouts are still enabled for this frame, so the two that were given no hub can find
  // it before they are switched off.
  Frames(1);
  // The list type is spelled out because the three pointers have different types and a plain
  // braced list could not settle on one.
  for (Behaviour* layout : std::initializer_list<Behaviour*>{buttons, sticks, keys}) {
    for (Behaviour* b : std::initializer_list<Behaviour*>{buttons, sticks, keys})
      b->SetEnabled(b == layout);
    // A restart flag can outlive its key. Left from the layout before, it would let this one pass
    // without doing anything.
    hub->Clear();
    input.PressKey(KeyCode::R);
    Frames(1);
    EXPECT_TRUE(hub->restartBike) << layout->gameObject()->name;
    input.ReleaseKey(KeyCode::R);
    // A frame with the key up, so that the next layout sees a new press and not a key held on.
    Frames(1);
  }
}

TEST_F(Inputs, KeyboardWritesTheWholeRecord) {
  auto* keys = GameObject::Create("keys")->AddComponent<keyboardControls>();
  Frames(1);
  ASSERT_EQ(keys->controlHub.get(), hub);

  // 1 / 1.112 is about 0.899, just under the 0.9 of the manual. Braking is not scaled and reaches
  // the full -1.
  input.SetAxis("Vertical", 1);
  Frames(1);
  EXPECT_NEAR(hub->Vertical, 1 / 1.112f, 1e-5f) << "full pedal stays under the manual";
  input.SetAxis("Vertical", -1);
  Frames(1);
  EXPECT_NEAR(hub->Vertical, -1, 1e-5f);
  // The axis still stands at -1, so this also shows that the 2 key wins over the brake. Its full 1
  // is above 0.9 and asks for the manual.
  input.PressKey(KeyCode::Alpha2);
  Frames(1);
  EXPECT_EQ(hub->Vertical, 1);
  input.ReleaseKey(KeyCode::Alpha2);

  input.PressKey(KeyCode::F);
  // Fifteen frames at a tenth each would make 1.5, so the ramp has to stop at 1.
  Frames(15);
  EXPECT_FLOAT_EQ(hub->VerticalMassShift, 1) << "ramps by a tenth a frame, up to 1";
  input.ReleaseKey(KeyCode::F);
  input.PressKey(KeyCode::Q);
  // Three frames of Q give three tenths to the left. In the same time the released forward shift
  // is back at 0; going down by a tenth a frame it would still be at 0.7.
  Frames(3);
  EXPECT_EQ(hub->VerticalMassShift, 0);
  EXPECT_NEAR(hub->HorizontalMassShift, -0.3f, 1e-5f);
  input.ReleaseKey(KeyCode::Q);

  input.PressKey(KeyCode::X);
  input.PressKey(KeyCode::R);
  input.PressKey(KeyCode::RightShift);
  input.PressKey(KeyCode::C);
  Frames(1);
  EXPECT_TRUE(hub->rearBrakeOn && hub->restartBike && hub->fullRestartBike && hub->reverse);
  Frames(1);
  EXPECT_FALSE(hub->reverse) << "only in the frame C goes down";
  // Here the rear brake follows the X key and ends with it, unlike the button layout, where X
  // leaves it on.
  input.ReleaseAll();
  Frames(1);
  EXPECT_FALSE(hub->rearBrakeOn || hub->fullRestartBike);
  EXPECT_TRUE(hub->restartBike) << "a restart waits for the physics step that takes it";
  // There is no bicycle in this test to take the restart, so the flag is cleared by hand.
  hub->Clear();
  Frames(1);
  EXPECT_FALSE(hub->restartBike);
}

// A key, a steering button and a pad's d-pad (which presses the arrow keys)
// take the bars over on one ramp, gently at first, and let them come straight
// at once; the same at every frame rate. A stick is passed on as it is.
TEST_F(Inputs, SteeringKeysAndButtonsRampTheSameAtEveryFrameRateAndSticksDoNot) {
  auto* buttons = GameObject::Create("buttons")->AddComponent<InputControls>();
  buttons->controlHub = hub;
  auto* keys = GameObject::Create("keys")->AddComponent<keyboardControls>();
  // Both layouts write to the same hub, so the one not under test is switched off.
  keys->SetEnabled(false);
  Frames(1);
  // hold(true) presses and hold(false) lets go, so a key and a button go through the same checks.
  struct Held {
    const char* what;
    std::function<void(bool)> hold;
  } ways[] = {{"right key",
               [&](bool on) {
                 on ? input.PressKey(KeyCode::RightArrow) : input.ReleaseKey(KeyCode::RightArrow);
               }},
              {"steering button",
               [&](bool on) { on ? buttons->OnPointerDown(3) : buttons->OnPointerUp(3); }}};
  for (const Held& way : ways) {
    // -1 means no value yet. The first frame rate fills it in, and the others are compared with
    // that.
    float tap = -1;
    for (float dt : {1 / 30.0f, 1 / 60.0f, 1 / 144.0f}) {
      hub->Clear();
      Frames(30, dt);
      way.hold(true);
      Advance(0.2f, dt);
      float now = hub->Horizontal;
      // 0.2 s at 2.5 a second is half way; the bars follow its square.
      EXPECT_NEAR(now, 0.25f, 0.05f) << way.what << " at 1/" << 1 / dt;
      if (tap < 0) tap = now;
      // 0.2 s is 6 frames at 1/30 but 28.8 at 1/144, so the time held can't be quite equal and the
      // values may differ a little.
      EXPECT_NEAR(now, tap, 0.03f) << way.what << ": the same at 1/" << 1 / dt;
      // Now held for 0.6 s: at 2.5 a second the ramp would be at 1.5, so it has long reached its
      // end at 1.
      Advance(0.4f, dt);
      EXPECT_GT(hub->Horizontal, 0.95f) << way.what << ": held, the whole lock";
      way.hold(false);
      Frames(1, dt);
      EXPECT_EQ(hub->Horizontal, 0) << way.what << ": let go, straight again";
    }
  }
  // The keyboard layout ramps its keys the same way.
  buttons->SetEnabled(false);
  keys->SetEnabled(true);
  input.PressKey(KeyCode::LeftArrow);
  Advance(0.2f);
  EXPECT_NEAR(hub->Horizontal, -0.25f, 0.05f);
  input.ReleaseKey(KeyCode::LeftArrow);
  Frames(1);
  // A stick has its whole range at once, in both layouts.
  for (Behaviour* layout : std::initializer_list<Behaviour*>{keys, buttons}) {
    keys->SetEnabled(layout == keys);
    buttons->SetEnabled(layout == buttons);
    // A ramp would have moved by 2.5 / 60, about 0.04, after one frame, and its square is almost
    // nothing. The full -0.8 shows that the axis goes around the ramp.
    input.SetAxis("Horizontal", -0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(hub->Horizontal, -0.8f) << layout->gameObject()->name;
    input.SetAxis("Horizontal", 0);
    Frames(1);
  }
}

// Adds a canvas with two stick backgrounds at known places, so tests can work out screen positions
// by hand.
class Sticks : public Inputs {
 protected:
  void SetUp() override {
    Inputs::SetUp();
    BuildScope scope;
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create<RectTransform>("sticks", canvas->transform());
    static_cast<RectTransform*>(panel->transform())->Stretch();
    sticks = panel->AddComponent<mobileControls>();
    // Anchored to the bottom-right corner of the screen: on 1920 by 1080 the pivot lies at 1920 -
    // 100 = 1820 across and 100 up. The background reaches 400 to the left and 160 up from there.
    sticks->bgImgJoyRight = Background(panel, Vector2(1, 0), Vector2(-100, 100));
    sticks->bgImgJoyLeft = Background(panel, Vector2(0, 0), Vector2(500, 0));
  }
  // A 400 by 160 background pivoted on its bottom-right corner, with a knob.
  Image* Background(GameObject* parent, Vector2 anchor, Vector2 position) {
    GameObject* g = GameObject::Create<RectTransform>("Stick", parent->transform());
    auto* rt = static_cast<RectTransform*>(g->transform());
    // With both anchors on one point, sizeDelta is the size itself and does not depend on the
    // parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = Vector2(1, 0);
    rt->anchoredPosition = position;
    rt->sizeDelta = Vector2(400, 160);
    GameObject::Create<RectTransform>("knob", g->transform())->AddComponent<Image>();
    return g->AddComponent<Image>();
  }
  PointerEventData At(float x, float y) {
    PointerEventData e;
    e.position = Vector2(x, y);
    return e;
  }
  mobileControls* sticks = nullptr;
};

TEST_F(Sticks, RightStickPedalsAndSteersLeftStickShiftsWeightReleaseClearsAll) {
  Frames(1);
  ASSERT_EQ(sticks->controlHub.get(), hub);
  // Right background spans x 1420..1820, y 100..260 on a 1920 by 1080 screen.
  PointerEventData e = At(1820, 260);  // top-right corner: full pedal, full right
  sticks->OnDrag(e);
  EXPECT_NEAR(hub->Horizontal, 1 / std::sqrt(2.0f), 1e-4f) << "normalised past the circle";
  EXPECT_NEAR(hub->Vertical, 1 / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(sticks->joystickImg->rectTransform()->anchoredPosition.x, 200 / std::sqrt(2.0f),
              0.01f);
  e = At(1620, 180);  // the middle
  sticks->OnDrag(e);
  EXPECT_NEAR(hub->Horizontal, 0, 1e-4f);
  EXPECT_NEAR(hub->Vertical, 0, 1e-4f);

  e = At(400, 120);  // left background spans x 100..500, y 0..160
  // 300 of 400 pixels across is 0.75, which maps to 0.75 * 2 - 1 = 0.5; 120 of 160 pixels up gives
  // the same. The length is 0.71, inside the circle, so nothing is scaled.
  sticks->OnDrag(e);
  EXPECT_NEAR(hub->HorizontalMassShift, 0.5f, 1e-4f);
  EXPECT_NEAR(hub->VerticalMassShift, 0.5f, 1e-4f);
  // Followed, this point would put the shift at the far left edge; the old 0.5 must stay.
  e = At(100, 200);  // above 170 pixels: ignored
  sticks->OnDrag(e);
  EXPECT_NEAR(hub->HorizontalMassShift, 0.5f, 1e-4f);

  // The flags are all set first, so that finding them false afterwards proves the release cleared
  // them. One release resets both sticks, wherever the pointer was.
  hub->rearBrakeOn = hub->restartBike = hub->fullRestartBike = hub->reverse = true;
  sticks->OnPointerUp(e);
  EXPECT_EQ(sticks->inputVector, Vector3::zero());
  EXPECT_EQ(sticks->inputVectorLeft, Vector3::zero());
  EXPECT_EQ(sticks->joystickImgLeft->rectTransform()->anchoredPosition, Vector2(0, 0));
  EXPECT_EQ(hub->Vertical, 0);
  EXPECT_EQ(hub->HorizontalMassShift, 0);
  EXPECT_FALSE(hub->rearBrakeOn || hub->restartBike || hub->fullRestartBike || hub->reverse);
}

TEST_F(Sticks, NamedButtonsSetTheirFlags) {
  Frames(1);
  struct Case {
    const char* name;
    bool ControlHub::*flag;
  } cases[] = {{"Button_X", &ControlHub::rearBrakeOn},
               {"Button_R", &ControlHub::restartBike},
               {"Button_Rf", &ControlHub::fullRestartBike},
               {"Button_rev", &ControlHub::reverse}};
  for (const Case& c : cases) {
    GameObject* button = GameObject::Create<RectTransform>(c.name, sticks->transform());
    // The middle of the screen lies outside both backgrounds, so neither stick reacts. The button
    // is picked by the name of the object under the pointer, which the test puts into the event
    // itself.
    PointerEventData e = At(960, 540);
    e.pointerCurrentRaycast = button;
    sticks->OnPointerDown(e);
    EXPECT_TRUE(hub->*c.flag) << c.name;
    // Clears the flag again before the next button is tried.
    sticks->OnPointerUp(e);
  }
}

}  // namespace
