/*
 * Looks up a graphic's rect and canvas on each call and computes its final colour, leaving the
 * stored colour unchanged. Without a RectTransform there is no canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

Color Graphic::DrawColor() const {
  Color c = color * tint;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

}  // namespace engine
