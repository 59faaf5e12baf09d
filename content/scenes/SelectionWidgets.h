#pragma once

#include <functional>
#include <string>
#include <utility>

#include "content/ui/Theme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What the bicycle and level selection screens build alike, in the theme.
namespace content::selection {

// A button sound of the screen, on the UI mixer group.
engine::AudioSource* Sound(const char* name, const char* clip);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    int size, engine::Vector2 pos, engine::Vector2 box,
                    engine::Color color = theme::kText);
// The face of a round button, where its caption and marks go.
engine::GameObject* Face(engine::Button* b);
engine::Text* Caption(engine::Button* b);
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent,
                            const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                            engine::Color color, std::function<void()> onClick);
// A padlock picture.
engine::GameObject* Padlock(const std::string& name, engine::GameObject* parent,
                            engine::Vector2 pos, float size);
// A rounded button of a screen: it does nothing once the screen is on its
// way out, and plays the screen's click first when `click` is set.
template <class Screen>
engine::Button* ScreenButton(const std::string& name, engine::GameObject* parent,
                             const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                             engine::Color color, engine::Ref<Screen> screen, bool click,
                             std::function<void()> action) {
  return RoundButton(name, parent, caption, pos, size, color,
                     [screen, click, action = std::move(action)] {
                       if (!screen || screen->leaving()) return;
                       if (click && screen->soundProps.defaultBtnSFX)
                         screen->soundProps.defaultBtnSFX->Play();
                       if (action) action();
                     });
}

// A "BACK" button at the top left and the coin balance at the top right;
// returns the balance's text.
engine::Text* TopBar(engine::GameObject* canvas, std::function<void()> back);

}  // namespace content::selection
