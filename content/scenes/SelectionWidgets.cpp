/*
 * Builds the pieces the selection screens share out of the ui helpers, plus their sound sources,
 * and returns pointers the caller can go on adjusting. Face and Caption find the parts of a
 * finished round button by child index, so they depend on how ui::MakeRoundButton nests them: the
 * face first under the button, the caption first under the face. TopBar relies on both to fit an
 * arrow beside its caption.
 */
#include "content/scenes/SelectionWidgets.h"

#include <utility>

#include "content/assets/GameMixer.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Image.h"

namespace content::selection {

using engine::GameObject;
using engine::Vector2;
namespace th = theme;

engine::AudioSource* Sound(const char* name, const char* clip) {
  GameObject* g = GameObject::Create(name);
  auto* source = g->AddComponent<engine::AudioSource>();
  // The library keeps its clips for the whole run.
  source->clip = SoundLibrary::Get(clip).get();
  source->playOnAwake = false;
  source->outputAudioMixerGroup = assets::GameMixerGroup("ui");
  return source;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
                    Vector2 pos, Vector2 box, engine::Color color) {
  return ui::MakeText(name, parent, text, size, pos, box, color);
}

GameObject* Face(engine::Button* b) {
  return b->transform()->GetChild(0)->gameObject();
}

engine::Text* Caption(engine::Button* b) {
  return Face(b)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

engine::Button* RoundButton(const std::string& name, GameObject* parent, const std::string& caption,
                            Vector2 pos, Vector2 size, engine::Color color,
                            std::function<void()> onClick) {
  return ui::MakeRoundButton(name, parent, caption, pos, size, color, std::move(onClick));
}

GameObject* Padlock(const std::string& name, GameObject* parent, Vector2 pos, float size) {
  // The height is 7/6 of the width, the shape of the 96 by 112 padlock picture: size 60 gives 60
  // by 70.
  return ui::MakeIcon(name, parent, ui::sprites::Padlock(), pos, {size, size * 7 / 6}, th::kGold)
      ->gameObject();
}

engine::Text* TopBar(GameObject* canvas, std::function<void()> back) {
  engine::Button* b = ui::MakeRoundButton("BackBtn", canvas, "BACK", {-790, 460}, {280, 100},
                                          th::kButtonQuiet, std::move(back));
  // Added once the button is complete, so the caption stays child 0 of the face and Caption still
  // finds it below.
  ui::MakeIcon("BackArrow", Face(b), ui::sprites::Arrow(true), {-100, 0}, {40, 40});
  ui::Rect(Caption(b)->gameObject())->anchoredPosition = {20, 0};
  GameObject* coins = ui::MakeRoundPanel("CoinPill", canvas, {770, 460}, {320, 100}, th::kCard);
  // The pill only shows a number, so it takes no pointer hits.
  coins->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeIcon("CoinIcon", coins, ui::sprites::Coin(), {-110, 0}, {76, 76});
  return ui::Bold(
      ui::MakeText("TotalCoins", coins, "0", th::kHeadingSize, {40, 0}, {220, 90}, th::kGold));
}

}  // namespace content::selection
