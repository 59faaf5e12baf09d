#pragma once

#include <functional>
#include <string>

#include "content/ui/Theme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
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
// A padlock picture.
engine::GameObject* Padlock(const std::string& name, engine::GameObject* parent,
                            engine::Vector2 pos, float size);
// A "BACK" button at the top left and the coin balance at the top right;
// returns the balance's text.
engine::Text* TopBar(engine::GameObject* canvas, std::function<void()> back);

}  // namespace content::selection
