/*
 * Builds a small UI scene in which a button feeds a click counter, next to a text field and the
 * way back to the menu. Two local helpers make the placed elements and their centred texts. The
 * counter component goes on the canvas and writes into a separate label, so the button knows it
 * through a bound listener alone.
 */
#include "content/scenes/BackToMenu.h"
#include "content/scenes/ClickCounter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/BindListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Creating the object with a RectTransform is what makes the cast below valid; a plain transform
// there would break it.
GameObject* Element(const char* name, GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size) {
  GameObject* g = GameObject::Create<RectTransform>(name, parent->transform());
  auto* rect = static_cast<RectTransform*>(g->transform());
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return g;
}

engine::Text* Label(GameObject* g, const char* text, int size) {
  auto* label = g->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // The caption is as large as its button, 480 by 160, so as a raycast target it would take the
  // press meant for the button.
  label->raycastTarget = false;
  return label;
}

}  // namespace

// A canvas with a button, a counter of its clicks and a name field: the
// smallest scene that shows input reaching the UI and the UI reaching the game.
void BuildDemoScene() {
  GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();

  GameObject* counter = Element("DemoCounter", canvas, {0, 160}, {800, 120});
  engine::Text* counterText = Label(counter, "", 72);
  counterText->color = engine::Color::white();

  GameObject* button = Element("DemoButton", canvas, {0, -120}, {480, 160});
  button->AddComponent<engine::Image>()->color = engine::Color(0.16f, 0.5f, 0.86f, 1);
  auto* pressable = button->AddComponent<engine::Button>();
  GameObject* caption = Element("DemoButtonLabel", button, {0, 0}, {480, 160});
  Label(caption, "Press", 56);

  GameObject* field = Element("DemoName", canvas, {0, -360}, {640, 100});
  field->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.2f, 0.24f, 1);
  auto* entry = field->AddComponent<engine::InputField>();
  entry->characterLimit = 24;
  GameObject* entryText = Element("DemoNameText", field, {0, 0}, {600, 100});
  entry->textComponent = Label(entryText, "", 48);

  BackToMenu::Add(canvas);

  auto* clicks = canvas->AddComponent<ClickCounter>();
  // Show returns early while the label is unset, so clicks reach the screen once this is assigned.
  clicks->label = counterText;
  pressable->onClick.AddListener(engine::ui::BindListener(clicks, &ClickCounter::Count));
}

}  // namespace content
