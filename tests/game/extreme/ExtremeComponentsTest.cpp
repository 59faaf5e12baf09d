/*
 * Tests the screen fader and the pointer-steered cycle against simulated time and scripted input.
 * The fader is followed through its two callbacks, while the cycle is driven by events that
 * MousePosition raises and the test connects to CyclePhysics. Time limits in the checks bracket
 * each moment from both sides, so they depend on the total time advanced so far.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/boot/ScreenFader.h"
#include "game/extreme/CyclePhysics.h"
#include "game/extreme/MousePosition.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ExtremeComponents : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
  }
  void TearDown() override {
    // The provider is a member of this fixture, so Input must let go of it before the fixture is
    // destroyed.
    Input::SetProvider(nullptr);
    EngineTest::TearDown();
  }
  ScriptedInput input;
};

TEST_F(ExtremeComponents, FaderDarkensRunsTheMiddleAndClearsEvenWhilePaused) {
  GameObject* g = GameObject::Create("fader");
  auto* image = g->AddComponent<Image>();
  auto* fader = g->AddComponent<ScreenFader>();
  ASSERT_EQ(ScreenFader::Instance, fader);
  EXPECT_FALSE(image->enabled());
  int middle = 0, end = 0;
  // The three seconds split into 1.5 s of darkening and 1.5 s of clearing. At 1.4 s the alpha is
  // about 1.4 / 1.5 = 0.93 and the middle has not run; at 1.6 s it has, and at 3.1 s the end has
  // too.
  fader->FadeInOut(
      3, 0, [&] { ++middle; }, [&] { ++end; });
  Advance(1.4f);
  EXPECT_TRUE(image->enabled());
  EXPECT_GT(image->color.a, 0.9f);
  EXPECT_EQ(middle, 0);
  Advance(0.2f);
  EXPECT_EQ(middle, 1);
  Advance(1.5f);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(image->enabled());
  // A plain fade keeps going at time scale 0.
  Time::timeScale = 0;
  fader->FadeIn(0.5f, [&] { ++end; });
  Advance(0.6f);
  Time::timeScale = 1;
  EXPECT_EQ(end, 2);
  EXPECT_NEAR(image->color.a, 1, 0.01f);
}

TEST_F(ExtremeComponents, PointerTurnsTheCycleInFifteenDegreeSteps) {
  GameObject* g = GameObject::Create("cycle");
  g->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* pivot = GameObject::Create("pivot", g->transform());
  auto* cycle = g->AddComponent<CyclePhysics>();
  cycle->pivot = pivot->transform();
  auto* pointer = GameObject::Create("pointer")->AddComponent<MousePosition>();
  int starts = 0;
  // The cycle does not read the pointer itself. Without these listeners it would neither start nor
  // turn.
  pointer->raceStart.AddListener([&] {
    ++starts;
    cycle->MovePointerDown();
  });
  pointer->righTurn.AddListener([&] { cycle->RightTurn(); });
  pointer->leftTurn.AddListener([&] { cycle->LefttTurn(); });
  Advance(1.1f);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(cycle->isMoving());

  // Held right of the middle: after the tap delay, one 15-degree turn at a time.
  input.PointerDown(0, Vector2(Screen::width * 0.8f, Screen::height * 0.5f));
  // After 0.15 s the press still counts as a possible tap; by 0.35 s it has become one turn. The
  // heading jumps to its target of 15 at once, while the body gets there over the following
  // second.
  Advance(0.15f);
  EXPECT_EQ(cycle->heading(), 0);
  Advance(0.2f);
  EXPECT_EQ(cycle->heading(), 15);
  EXPECT_TRUE(cycle->isTurning());
  Advance(0.5f);
  EXPECT_EQ(cycle->heading(), 15);  // a turn runs for a second
  // The pivot leans to negative z during a right turn. DeltaAngle is needed because an Euler angle
  // of -5 may read back as 355.
  EXPECT_LT(Mathf::DeltaAngle(0, pivot->transform()->localEulerAngles().z), -3);
  input.PointerUp(0);
  Advance(1);
  EXPECT_NEAR(Mathf::DeltaAngle(0, g->transform()->localEulerAngles().y), 15, 1);
  // The keys: A turns back.
  input.PressKey(KeyCode::A);
  Frames(2);
  input.ReleaseKey(KeyCode::A);
  EXPECT_EQ(cycle->heading(), 0);
}

}  // namespace
