/*
 * Shared base for the menu and prompt tests: it adds a canvas and short helpers for hanging
 * widgets on it to the game state that StateTest prepares. The base set-up runs first and the base
 * tear-down last, so a derived fixture must call both in the same order.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/UpdateNotification.h"
#include "tests/game/state/StateFixture.h"

namespace frontend_test {

// A fresh game with its store open, and a canvas to hang widgets on.
class FrontendTest : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::Vibration::Reset();
    // This flag is static and outlives a test. If it stayed set, a later test would find the
    // update prompt already shown.
    UpdateNotification::isShown = false;
    canvas_ = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    UpdateNotification::isShown = false;
    StateTest::TearDown();
  }

  // Without a parent the widget goes directly under the canvas, so this can only be called after
  // SetUp.
  engine::GameObject* Element(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(
        name, (parent ? parent : canvas_)->transform());
  }
  engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
    return Element(name, parent)->AddComponent<engine::Text>();
  }
  engine::Image* Picture(const std::string& name, engine::GameObject* parent = nullptr) {
    return Element(name, parent)->AddComponent<engine::Image>();
  }

  engine::GameObject* canvas_ = nullptr;
};

}  // namespace frontend_test
