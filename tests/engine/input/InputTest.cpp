/*
 * Drives Input from a ScriptedInput and checks keys, axes, buttons, touches, tilt, typed text and
 * keyboard capture. A test scripts device changes on input, runs Frames so that Input picks them
 * up, and then reads the result. Capturing the keyboard differs in that it acts at once, without a
 * frame. The frame length matters to the axis checks, because smoothing moves an axis by an amount
 * per second.
 */
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Input is handed the address of a fixture member, which lives only as long as the test.
    Input::SetProvider(&input);
  }
  ScriptedInput input;
};

TEST_F(InputTest, KeyNamesParseAsScriptsWriteThem) {
  // Case does not matter, and short forms such as "Enter" and "Up" map to the full key. One digit
  // is a key, but "22", an empty name and an unknown one all give None.
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"Space", KeyCode::Space},
      {"escape", KeyCode::Escape},
      {"Return", KeyCode::Return},
      {"Enter", KeyCode::Return},
      {"x", KeyCode::X},
      {"R", KeyCode::R},
      {"Up", KeyCode::UpArrow},
      {"LEFT", KeyCode::LeftArrow},
      {"2", KeyCode::Alpha2},
      {"F11", KeyCode::F11},
      {"LeftShift", KeyCode::LeftShift},
      {"Mouse1", KeyCode::Mouse1},
      {"JoystickButton19", KeyCode::JoystickButton19},
      {"/", KeyCode::Slash},
      {"Nope", KeyCode::None},
      {"", KeyCode::None},
      {"22", KeyCode::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseKeyName(c.name), c.key) << c.name;
  // The way back gives the full name, not the short form "Up" that also parses.
  EXPECT_EQ(KeyName(KeyCode::UpArrow), "UpArrow");
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  input.PressKey(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::anyKeyDown());
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKey());
  input.ReleaseKey(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBetweenFramesIsStillSeen) {
  // Both changes arrive before one frame, so the release is held over: the first frame shows the
  // key going down, the second shows it coming up.
  input.PressKey(KeyCode::X);
  input.ReleaseKey(KeyCode::X);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::X));
}

TEST_F(InputTest, Fire1AnswersToControlMouseAndPad) {
  // Each key is let go before the next is pressed, so each one has to produce its own down and up
  // edge.
  for (KeyCode k : {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton0}) {
    input.PressKey(k);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << KeyName(k);
    input.ReleaseKey(k);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1")) << KeyName(k);
  }
  // The left mouse button held through pointer 0.
  input.PointerDown(0, {10, 10});
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, AxisSmoothsWithSensitivityGravityAndSnap) {
  const float dt = 0.1f;
  input.PressKey(KeyCode::RightArrow);
  Frames(1, dt);
  // One frame of 0.1 s moves the axis by 0.3, a rate of 3 per second. Four frames would make 1.2,
  // which is why the next check sees the cap at 1. The raw axis skips the smoothing.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  Frames(3, dt);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);  // capped at the key's value
  input.ReleaseKey(KeyCode::RightArrow);
  // Two frames of 0.1 s at 3 per second take 0.6 off, leaving 0.4.
  Frames(2, dt);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f, 1e-4f);  // gravity pulls back
  // Reversing jumps through zero before moving the other way.
  input.PressKey(KeyCode::A);
  Frames(1, dt);
  // The axis stood at 0.4. Without the jump to zero one frame would leave 0.4 - 0.3 = 0.1; with it
  // the result is 0 - 0.3 = -0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
  input.ReleaseKey(KeyCode::A);
  Frames(10, dt);
  // Exact equality is meant: the return must stop on zero, not swing around it.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // Both directions held cancel out.
  input.PressKey(KeyCode::UpArrow);
  input.PressKey(KeyCode::S);
  Frames(1, dt);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, AnalogAxesFeedTheNamedAxes) {
  input.SetAxis("Horizontal", -0.6f);
  input.SetAxis("JoystickTriggerR", 0.8f);
  Frames(1);
  // A stick value arrives whole after one frame, with none of the smoothing that keys get.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.6f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("JoystickTriggerR"), 0.8f, 1e-5f);
  input.PressKey(KeyCode::D);
  // 30 frames of 1/60 s are 0.5 s, enough for the key's side to reach its cap of 1 and outweigh
  // the stick's 0.6.
  Frames(30);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);  // the larger of the two
}

TEST_F(InputTest, TouchPhasesFollowPointerSnapshots) {
  // Checks that there is exactly one touch before handing it back, so each phase check below
  // covers the count too.
  auto only = [] {
    EXPECT_EQ(Input::touchCount(), 1);
    return Input::GetTouch(0);
  };
  input.PointerDown(3, {100, 200});
  Frames(1);
  Touch t = only();
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(only().phase, TouchPhase::Stationary);
  input.PointerMove(3, {130, 180});
  Frames(1);
  t = only();
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Movement since the last frame: 130 - 100 = 30 and 180 - 200 = -20.
  EXPECT_EQ(t.deltaPosition, Vector2(30, -20));
  EXPECT_NEAR(t.deltaTime, 1.0f / 60.0f, 1e-5f);
  input.PointerUp(3);
  // An ended touch stays listed for one more frame at its last position, so that the game can see
  // the end, and is gone in the next.
  Frames(1);
  t = only();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vector2(130, 180));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);

  // A quick second tap in the same place counts up; a vanished finger is cancelled.
  input.PointerDown(3, {131, 181});
  Frames(1);
  EXPECT_EQ(only().tapCount, 2);
  input.PointerCancel(3);
  Frames(1);
  EXPECT_EQ(only().phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseIsTouchZeroOnlyWhileHeld) {
  // Pointer 0 doubles as the mouse: moving it without a press updates mousePosition but makes no
  // touch.
  input.PointerMove(0, {50, 60});
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  input.PointerDown(0, {50, 60});
  input.PointerDown(1, {400, 300});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, TiltTextAndNoProvider) {
  EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
  input.SetTilt({0.5f, -0.8f, 0});
  input.TypeText("ab");
  Frames(1);
  EXPECT_EQ(Input::acceleration(), Vector3(0.5f, -0.8f, 0));
  EXPECT_EQ(Input::inputString(), "ab");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "");  // typed text belongs to one frame

  input.PressKey(KeyCode::Space);
  Frames(1);
  // Losing the provider counts as letting go of held keys, so the game gets an up edge and no key
  // stays stuck down.
  Input::SetProvider(nullptr);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// A layer over the game (a full-screen ad) takes the keyboard: the game
// sees the held key go up and nothing more, the layer reads its own key,
// the pointer stays with the UI, and the key that closed the layer is not
// seen again by the game until it is pressed afresh.
TEST_F(InputTest, ACapturedKeyboardIsHiddenFromTheGameUntilItsKeysComeUp) {
  // Only the address matters: it names the owner of the capture, and the same one is passed to
  // ReleaseKeys.
  const int layer = 0;
  input.PressKey(KeyCode::UpArrow);
  // 20 frames are a third of a second, which at 3 per second brings the axis to about 1.
  Frames(20);
  ASSERT_GT(Input::GetAxis("Vertical"), 0.9f);

  Input::CaptureKeys(&layer);
  EXPECT_TRUE(Input::keysCaptured());
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow)) << "taken at once, not from the next frame";
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  // Text, stick and pointer are all fed during the capture; the first two must stay hidden from
  // the game and the pointer must get through.
  input.TypeText("r");
  input.SetAxis("Vertical", 1);
  input.PointerDown(0, {10, 10});
  Frames(20);
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0) << "keys and sticks alike";
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the pointer is the UI's";
  input.PointerUp(0);

  input.PressKey(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetCapturedKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // Escape and UpArrow are both still down here, so giving the keyboard back must not show either
  // to the game.
  Input::ReleaseKeys(&layer);
  Frames(1);
  EXPECT_FALSE(Input::keysCaptured());
  EXPECT_FALSE(Input::GetCapturedKeyDown(KeyCode::Escape)) << "only while captured";
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the closing press stays the layer's";
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));

  input.ReleaseKey(KeyCode::Escape);
  input.ReleaseKey(KeyCode::UpArrow);
  input.SetAxis("Vertical", 0);
  // This frame lets the releases be seen; only then does the next Escape count as a new press.
  Frames(1);
  input.PressKey(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "a fresh press is the game's again";
}

}  // namespace
