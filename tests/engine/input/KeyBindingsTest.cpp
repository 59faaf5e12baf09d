#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/UserSettings.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class KeyBindingsTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
    file = (data_->path() / "settings.json").string();
    ASSERT_TRUE(UserSettings::Current().Open(file));
    Frames(1);  // the bindings follow the settings just opened
  }
  void Tap(KeyCode k) {
    input.PressKey(k);
    Frames(1);
  }
  static int Action(const char* id) { return KeyBindings::Find(id); }
  KeyBindings& bindings = KeyBindings::Current();
  ScriptedInput input;
  std::string file;
};

// The game reads each action by its default key; a rebinding moves what
// presses it and leaves the old key without the action.
TEST_F(KeyBindingsTest, ABoundKeyPressesTheActionsDefaultKeyForTheGame) {
  std::string error;
  ASSERT_TRUE(bindings.Bind(Action("rearBrake"), KeyBindings::Key, KeyCode::Z, error)) << error;
  ASSERT_TRUE(bindings.Bind(Action("steerLeft"), KeyBindings::AltKey, KeyCode::J, error)) << error;
  Tap(KeyCode::Z);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
  EXPECT_FALSE(Input::GetKey(KeyCode::Z));
  input.ReleaseAll();
  Tap(KeyCode::X);
  EXPECT_FALSE(Input::GetKey(KeyCode::X));
  input.ReleaseAll();
  input.PressKey(KeyCode::J);
  Frames(30);
  EXPECT_LT(Input::GetAxis("Horizontal"), -0.9f);
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
  input.ReleaseAll();
  // Keys no action uses pass as they are.
  Tap(KeyCode::Home);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Home));
  // The pad's buttons press their actions too, and keep their own name.
  input.ReleaseAll();
  Tap(KeyCode::JoystickButton2);
  EXPECT_TRUE(Input::GetKey(KeyCode::X));
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton2));
  EXPECT_EQ(bindings.Physical(KeyCode::X), KeyCode::Z);
  EXPECT_EQ(bindings.Logical(KeyCode::X), KeyCode::None);
  EXPECT_EQ(bindings.Logical(KeyCode::Z), KeyCode::X);
}

TEST_F(KeyBindingsTest, ConflictsAndKeysThatDoNotFitAreRefused) {
  struct Case {
    const char* action;
    KeyBindings::Slot slot;
    KeyCode key;
    const char* why;
  } cases[] = {
      {"rearBrake", KeyBindings::Key, KeyCode::C, "C already does Camera view"},
      {"pedal", KeyBindings::AltKey, KeyCode::UpArrow, "Up already does Pedal"},
      {"bunnyHop", KeyBindings::Pad, KeyCode::JoystickButton1, "B already does Back, pause"},
      {"bunnyHop", KeyBindings::Pad, KeyCode::K, "a button on the pad"},
      {"bunnyHop", KeyBindings::Key, KeyCode::JoystickButton8, "a key on the keyboard"},
      {"bunnyHop", KeyBindings::Key, KeyCode::Mouse0, "a key on the keyboard"},
      {"bunnyHop", KeyBindings::Key, KeyCode::None, "needs a key"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(bindings.Bind(Action(c.action), c.slot, c.key, error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  EXPECT_TRUE(bindings.IsDefault());
  std::string error;
  // The same key on its own slot again, and clearing a second key, are fine.
  EXPECT_TRUE(bindings.Bind(Action("pedal"), KeyBindings::Key, KeyCode::UpArrow, error));
  EXPECT_TRUE(bindings.Bind(Action("pedal"), KeyBindings::AltKey, KeyCode::None, error));
  Tap(KeyCode::W);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(KeyBindingsTest, BindingsSurviveARestartAndResetToDefaults) {
  std::string error;
  ASSERT_TRUE(bindings.Bind(Action("restart"), KeyBindings::Key, KeyCode::T, error));
  ASSERT_TRUE(bindings.Bind(Action("restart"), KeyBindings::Pad, KeyCode::JoystickButton8, error));
  RestartEngine();
  UserSettings::Current().Reset();
  ASSERT_TRUE(UserSettings::Current().Open(file));
  Input::SetProvider(&input);
  Tap(KeyCode::T);
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  EXPECT_EQ(bindings.Get(Action("restart"), KeyBindings::Pad), KeyCode::JoystickButton8);
  bindings.ResetDefaults();
  auto j = JsonFile::Read(file, error);
  ASSERT_TRUE(j) << error;
  EXPECT_TRUE((*j)["bindings"].empty()) << "the defaults need no entry";
  EXPECT_EQ(bindings.Get(Action("restart"), KeyBindings::Key), KeyCode::R);
}

TEST_F(KeyBindingsTest, BadEntriesInTheFileKeepTheirDefaults) {
  bindings.Load({{"rearBrake", {{"key", "NoSuchKey"}, {"pad", "K"}}},
                 {"flyAway", {{"key", "G"}}},
                 {"camera", {{"key", "G"}, {"alt", ""}}}});
  EXPECT_EQ(bindings.Get(Action("rearBrake"), KeyBindings::Key), KeyCode::X);
  EXPECT_EQ(bindings.Get(Action("rearBrake"), KeyBindings::Pad), KeyCode::JoystickButton2);
  EXPECT_EQ(bindings.Get(Action("camera"), KeyBindings::Key), KeyCode::G);
  EXPECT_TRUE(LogContains("rearBrake.key \"NoSuchKey\""));
  EXPECT_TRUE(LogContains("no action 'flyAway'"));
  // Two actions on one key: all back to the defaults.
  bindings.Load({{"camera", {{"key", "X"}}}});
  EXPECT_TRUE(bindings.IsDefault());
  EXPECT_TRUE(LogContains("bound to two actions"));
}

// On a desktop the touch controls wait for a finger and go when keys or a
// pad are used; a phone shows them always; the settings can say otherwise.
TEST_F(KeyBindingsTest, TouchControlsFollowWhatThePlayerLastPressed) {
  EXPECT_TRUE(Input::touchControlsWanted());
  Input::SetTouchScreenOnly(false);
  EXPECT_FALSE(Input::touchControlsWanted());
  input.PointerDown(0, {10, 10});  // the mouse is no finger
  Frames(1);
  EXPECT_FALSE(Input::touchControlsWanted());
  input.PointerDown(1, {10, 10});
  Frames(1);
  EXPECT_TRUE(Input::touchControlsWanted());
  EXPECT_STREQ(Input::lastDeviceName(), "touch");
  input.ReleaseAll();
  Tap(KeyCode::Space);
  EXPECT_FALSE(Input::touchControlsWanted());
  EXPECT_STREQ(Input::lastDeviceName(), "keys");
  input.ReleaseAll();
  input.PointerDown(1, {10, 10});
  Frames(1);
  input.SetAxis("Vertical", -1);
  Frames(1);
  EXPECT_FALSE(Input::touchControlsWanted());
  UserSettings::Current().SetTouchControls(TouchControlsMode::Always);
  EXPECT_TRUE(Input::touchControlsWanted());
}

}  // namespace
