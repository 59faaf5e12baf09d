#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/SceneLoading.h"

// Small builders for the screens' UI in the shared theme. Positions and
// sizes are reference pixels (1920x1080), positions from the parent's centre.
namespace content::ui {

engine::RectTransform* Rect(engine::GameObject* g);

// A screen-space canvas with a full-screen background.
engine::GameObject* MakeCanvas(const std::string& name, engine::Color background);
engine::GameObject* MakePanel(const std::string& name, engine::GameObject* parent,
                              engine::Vector2 pos, engine::Vector2 size, engine::Color color);
engine::Text* MakeText(const std::string& name, engine::GameObject* parent, const std::string& text,
                       int size, engine::Vector2 pos, engine::Vector2 box, engine::Color color);
// A themed push button with its caption in a child "<name>Text".
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                           const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                           engine::Color color, std::function<void()> onClick);
// A horizontal bar filled from the left: returns the fill image ("<name>Fill").
engine::Image* MakeBar(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                       engine::Vector2 size);
// A hidden full-screen loading panel with a bar and a percentage text.
LoadingWidgets MakeLoadingPanel(engine::GameObject* canvas);

}  // namespace content::ui
