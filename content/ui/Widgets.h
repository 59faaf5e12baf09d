#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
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
// The same on the rounded card sprite, for the menus' game look.
engine::GameObject* MakeRoundPanel(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 pos, engine::Vector2 size, engine::Color color);
// A rounded push button standing on its own shadow.
engine::Button* MakeRoundButton(const std::string& name, engine::GameObject* parent,
                                const std::string& caption, engine::Vector2 pos,
                                engine::Vector2 size, engine::Color color,
                                std::function<void()> onClick);
// A picture that does not catch pointers.
engine::Image* MakeIcon(const std::string& name, engine::GameObject* parent, engine::Sprite* sprite,
                        engine::Vector2 pos, engine::Vector2 size,
                        engine::Color color = engine::Color::white());
// A dialog over everything: `root` dims the screen and catches every press
// behind the card; show and hide `root`. Hidden when made. The card stands
// in `area`, which gives way to the ads when they run: by default to the
// banner at the top; a panel that can show beside the rectangle ad passes
// SafeArea::kBesideRectangle.
struct Modal {
  engine::GameObject* root = nullptr;
  engine::GameObject* area = nullptr;
  engine::GameObject* card = nullptr;
};
Modal MakeModal(const std::string& name, engine::GameObject* canvas, engine::Vector2 size,
                const std::string& title);
Modal MakeModal(const std::string& name, engine::GameObject* canvas, engine::Vector2 size,
                const std::string& title, engine::Rect adSpace);
// A stretched child of `parent` that keeps clear of the ads when they run
// (SafeArea); what is laid out in it moves with its edges.
engine::GameObject* MakeSafeArea(const std::string& name, engine::GameObject* parent,
                                 engine::Rect adSpace);
// The text in the theme's bold face; returns it.
engine::Text* Bold(engine::Text* text);
// A colour made darker by `amount` (0..1), alpha kept.
engine::Color Darker(engine::Color c, float amount);
// A hidden full-screen loading panel with a bar and a percentage text.
LoadingWidgets MakeLoadingPanel(engine::GameObject* canvas);

}  // namespace content::ui
