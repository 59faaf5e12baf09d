/*
 * Assembles interface pieces by creating objects with a RectTransform, parenting them and
 * attaching image, text or button components. MakePanel and MakeText are the base: buttons, bars,
 * icons, dialogs and the loading panel are layered out of them, and the round variants swap in a
 * sliced sprite. Parents must exist first, since children are attached to the parent's transform
 * at creation. Decorative layers give up their raycast target so that presses reach the object
 * meant to take them. Dialogs and the loading panel are built complete, then deactivated until a
 * caller shows them.
 */
#include "content/ui/Widgets.h"

#include <utility>

#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "engine/ui/Canvas.h"
#include "game/services/ads/SafeArea.h"

namespace content::ui {

using engine::GameObject;
using engine::Vector2;

// The cast is unchecked, so `g` must have been created with a RectTransform, as the builders here
// do; a plain Transform would be undefined behaviour.
engine::RectTransform* Rect(GameObject* g) {
  return static_cast<engine::RectTransform*>(g->transform());
}

GameObject* MakeCanvas(const std::string& name, engine::Color background) {
  auto* root = GameObject::Create<engine::RectTransform>(name);
  root->AddComponent<engine::Canvas>();
  GameObject* bg = MakePanel(name + "Background", root, {}, {}, background);
  Rect(bg)->Stretch();
  // The background is only a backdrop, so it must not count as something hit by a pointer.
  bg->GetComponent<engine::Image>()->raycastTarget = false;
  return root;
}

// Leaves the image's raycastTarget at its default; callers that want pure decoration clear it
// themselves.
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
  // A caption lies over its button, so it must let the press through to the button's image.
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
  Bold(t);
  // An empty function is not registered, because calling an empty std::function throws; such a
  // button can get its listeners later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::Image* MakeBar(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* back = MakePanel(name, parent, pos, size, theme::kBarBack);
  back->GetComponent<engine::Image>()->raycastTarget = false;
  // The fill has the bar's full size and is centred on it, so progress is shown through the fill
  // amount and not by resizing.
  GameObject* fill = MakePanel(name + "Fill", back, {}, size, theme::kBarFill);
  auto* image = fill->GetComponent<engine::Image>();
  image->raycastTarget = false;
  image->type = engine::Image::Type::Filled;
  image->fillMethod = engine::Image::FillMethod::Horizontal;
  image->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
  image->SetFillAmount(0);
  return image;
}

engine::Text* Bold(engine::Text* text) {
  text->font = theme::kFontBold;
  text->fontStyle = engine::FontStyle::Bold;
  return text;
}

// Scales the channels by 1 - amount: 0.4 turns a green of 137 into about 82.
engine::Color Darker(engine::Color c, float amount) {
  float k = 1 - amount;
  return engine::Color(c.r * k, c.g * k, c.b * k, c.a);
}

GameObject* MakeRoundPanel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                           engine::Color color) {
  GameObject* g = MakePanel(name, parent, pos, size, color);
  auto* image = g->GetComponent<engine::Image>();
  image->sprite = sprites::RoundedBox();
  image->type = engine::Image::Type::Sliced;
  return g;
}

engine::Button* MakeRoundButton(const std::string& name, GameObject* parent,
                                const std::string& caption, Vector2 pos, Vector2 size,
                                engine::Color color, std::function<void()> onClick) {
  // The button's own image is the darker lip below; its face sits a little
  // higher and takes the press tint, so the button looks raised.
  constexpr float kLip = 8;
  GameObject* g = MakeRoundPanel(name, parent, pos, size, Darker(color, 0.4f));
  auto* button = g->AddComponent<engine::Button>();
  // The face is 8 shorter and sits 4 higher, so the top edges meet and the lip shows only below.
  // For a height of 100, the button spans -50 to 50 and the face -42 to 50.
  GameObject* face =
      MakeRoundPanel(name + "Face", g, {0, kLip / 2}, size - Vector2(0, kLip), color);
  auto* faceImage = face->GetComponent<engine::Image>();
  // Presses pass through the face to the image on the object that holds the Button, so the lip is
  // pressable too.
  faceImage->raycastTarget = false;
  button->targetGraphic = faceImage;
  // Greyed right down, so a way not open yet reads as closed.
  button->colors.disabledColor = engine::Color(0.55f, 0.55f, 0.55f, 0.55f);
  // As a child of the face, the caption is centred on the raised part, 4 above the button's own
  // centre.
  engine::Text* t =
      MakeText(name + "Text", face, caption, theme::kButtonTextSize, {}, size, theme::kText);
  Bold(t);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::Image* MakeIcon(const std::string& name, GameObject* parent, engine::Sprite* sprite,
                        Vector2 pos, Vector2 size, engine::Color color) {
  GameObject* g = MakePanel(name, parent, pos, size, color);
  auto* image = g->GetComponent<engine::Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

GameObject* MakeSafeArea(const std::string& name, GameObject* parent, engine::Rect adSpace) {
  GameObject* area = GameObject::Create<engine::RectTransform>(name, parent->transform());
  Rect(area)->Stretch();
  // The rectangle is stored before UseAdSpace is called below, since that call picks the layout
  // from it. Without a manager instance, the area is just left stretched over its parent.
  area->AddComponent<SafeArea>()->topSpaceRects = {adSpace};
  // Built after the manager chose, it takes the layout of its own rectangle.
  if (SafeAreaManager* m = SafeAreaManager::Instance())
    area->GetComponent<SafeArea>()->UseAdSpace(m->adSpace());
  return area;
}

Modal MakeModal(const std::string& name, GameObject* canvas, Vector2 size,
                const std::string& title) {
  return MakeModal(name, canvas, size, title, SafeArea::kBelowBanner);
}

Modal MakeModal(const std::string& name, GameObject* canvas, Vector2 size, const std::string& title,
                engine::Rect adSpace) {
  Modal m;
  // The dim covers the whole screen, so nothing behind the dialog takes a
  // press even where the card gives way to an ad.
  m.root = MakePanel(name, canvas, {}, {}, theme::kDim);
  Rect(m.root)->Stretch();
  m.area = MakeSafeArea(name + "Area", m.root, adSpace);
  // The edge is 6 larger in both directions and shares the card's centre, leaving a rim 3 wide on
  // each side. It is made before the card, so the card lies over it.
  GameObject* edge =
      MakeRoundPanel(name + "Edge", m.area, {}, size + Vector2(6, 6), theme::kCardEdge);
  edge->GetComponent<engine::Image>()->raycastTarget = false;
  m.card = MakeRoundPanel(name + "Card", m.area, {}, size, theme::kCard);
  if (!title.empty()) {
    // The title hangs from the card's top edge: for a height of 800 its centre is at 330 and its
    // box spans 285 to 375, 25 below the top. The width leaves 40 free on either side.
    engine::Text* t = MakeText(name + "Title", m.card, title, theme::kHeadingSize,
                               {0, size.y / 2 - 70}, {size.x - 80, 90}, theme::kAccent);
    Bold(t);
  }
  // Hiding the root hides the area and card with it; callers can still add children to the card
  // before showing it.
  m.root->SetActive(false);
  return m;
}

// Returns the three parts a loader has to drive: the panel to show, the fill image and the
// percentage text. The text starts at 0% to match the bar, which MakeBar leaves empty.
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
