/*
 * Gives UI tests a fresh canvas, a pointer and keyboard they control, and short ways to build and
 * click elements. SetUp restores the screen size and installs the scripted input before creating
 * the canvas that tests use as a parent. Input set by a test is followed by a frame before its
 * effect is checked.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace spokes::test {

// A screen-space canvas, a scripted pointer and helpers to place elements.
class UiFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Reset();
    engine::Input::SetProvider(&input);
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    // Tests change the global screen size, so it is put back for those that follow.
    engine::Screen::Reset();
    EngineTest::TearDown();
  }

  engine::GameObject* MakeCanvas(const char* name, int sortingOrder) {
    auto* g = engine::GameObject::Create<engine::RectTransform>(name);
    g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return g;
  }
  static engine::RectTransform* Rt(engine::GameObject* g) {
    // The cast is unchecked: pass only objects created with a RectTransform, as MakeCanvas and
    // Element do.
    return static_cast<engine::RectTransform*>(g->transform());
  }
  // An element centred at `pos` (reference pixels from the parent's centre).
  engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                              engine::Vector2 size) {
    auto* g = engine::GameObject::Create<engine::RectTransform>(name, parent->transform());
    Rt(g)->anchoredPosition = pos;
    Rt(g)->sizeDelta = size;
    return g;
  }
  engine::GameObject* ImageElement(const char* name, engine::GameObject* parent,
                                   engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* g = Element(name, parent, pos, size);
    g->AddComponent<engine::Image>();
    return g;
  }
  // Press and release get a frame each, so that they arrive as two separate changes.
  void Click(engine::Vector2 screen) {
    input.PointerDown(0, screen);
    Frames(1);
    input.PointerUp(0);
    Frames(1);
  }
  void Click(engine::GameObject* g) { Click(Rt(g)->ScreenCenter()); }

  // Input is given this object's address in SetUp, so it is a member and lasts for the whole test.
  engine::ScriptedInput input;
  engine::GameObject* canvas = nullptr;
};

}  // namespace spokes::test
