#include "content/ui/Widgets.h"

#include <utility>

#include "content/ui/Theme.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

using engine::GameObject;
using engine::Vector2;

engine::RectTransform* Rect(GameObject* g) {
  return static_cast<engine::RectTransform*>(g->transform());
}

GameObject* MakeCanvas(const std::string& name, engine::Color background) {
  auto* root = GameObject::Create<engine::RectTransform>(name);
  root->AddComponent<engine::Canvas>();
  GameObject* bg = MakePanel(name + "Background", root, {}, {}, background);
  Rect(bg)->Stretch();
  bg->GetComponent<engine::Image>()->raycastTarget = false;
  return root;
}

GameObject* MakePanel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                      engine::Color color) {
  auto* g = GameObject::Create<engine::RectTransform>(name, parent->transform());
  Rect(g)->anchoredPosition = pos;
  Rect(g)->sizeDelta = size;
  g->AddComponent<engine::Image>()->color = color;
  return g;
}

engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& text,
                       int size, Vector2 pos, Vector2 box, engine::Color color) {
  auto* g = GameObject::Create<engine::RectTransform>(name, parent->transform());
  Rect(g)->anchoredPosition = pos;
  Rect(g)->sizeDelta = box;
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->font = theme::kFont;
  t->fontSize = size;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

engine::Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption,
                           Vector2 pos, Vector2 size, engine::Color color,
                           std::function<void()> onClick) {
  GameObject* g = MakePanel(name, parent, pos, size, color);
  auto* button = g->AddComponent<engine::Button>();
  engine::Text* t =
      MakeText(name + "Text", g, caption, theme::kButtonTextSize, {}, size, theme::kText);
  t->font = theme::kFontBold;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::Image* MakeBar(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* back = MakePanel(name, parent, pos, size, theme::kBarBack);
  back->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* fill = MakePanel(name + "Fill", back, {}, size, theme::kBarFill);
  auto* image = fill->GetComponent<engine::Image>();
  image->raycastTarget = false;
  image->type = engine::Image::Type::Filled;
  image->fillMethod = engine::Image::FillMethod::Horizontal;
  image->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
  image->SetFillAmount(0);
  return image;
}

LoadingWidgets MakeLoadingPanel(GameObject* canvas) {
  GameObject* panel = MakePanel("LoadingPanel", canvas, {}, {}, theme::kBackground);
  Rect(panel)->Stretch();
  MakeText("LoadingTitle", panel, "Loading", theme::kHeadingSize, {0, 120}, {1200, 90},
           theme::kText);
  LoadingWidgets w;
  w.loadingPanel = panel;
  w.fillBar = MakeBar("LoadingBar", panel, {0, -40}, {1200, 48});
  w.progressText = MakeText("LoadProgressText", panel, "0%", theme::kBodySize, {0, -130}, {400, 60},
                            theme::kText);
  panel->SetActive(false);
  return w;
}

}  // namespace content::ui
