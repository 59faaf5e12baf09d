/*
 * Builds tweens for the color, fill, alpha and layout values of UI components. Each public
 * function supplies a getter and a setter for one value; Make guards them, creates the tween
 * through Tween::To and sets the component as its target. The fields are read and written
 * directly, while the fill amount goes through its accessors.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Getter and setter go through a Ref: the element may die mid-tween, and the
// tween only notices at its next step.
template <class C, class T, class Get, class Set>
std::shared_ptr<Tweener> Make(C* component, T to, float duration, Get get, Set set) {
  Ref<C> ref(component);
  // The type of `to` selects the Tween::To overload, and with it the blend function: float,
  // Vector2 or Color.
  auto tween = Tween::To([ref, get]() { return ref ? get(*ref) : T{}; },
                         [ref, set](T v) {
                           if (ref) set(*ref, v);
                         },
                         to, duration);
  // Tween::To has already launched the tween, so one without a component is killed here, before
  // the caller can attach any callbacks.
  if (component)
    tween->SetTarget(component);
  else
    tween->Kill();
  return tween;
}
}  // namespace

std::shared_ptr<Tweener> DOFade(Graphic* graphic, float alpha, float duration) {
  // Writes alpha alone, so the other channels can change meanwhile. DOColor writes all four, so
  // running both on one graphic makes them compete for alpha.
  return Make(
      graphic, alpha, duration, [](Graphic& g) { return g.color.a; },
      [](Graphic& g, float a) { g.color.a = a; });
}

std::shared_ptr<Tweener> DOColor(Graphic* graphic, const Color& color, float duration) {
  return Make(
      graphic, color, duration, [](Graphic& g) { return g.color; },
      [](Graphic& g, Color c) { g.color = c; });
}

std::shared_ptr<Tweener> DOFillAmount(Image* image, float amount, float duration) {
  return Make(
      image, amount, duration, [](Image& i) { return i.fillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); });
}

std::shared_ptr<Tweener> DOFade(CanvasGroup* group, float alpha, float duration) {
  return Make(
      group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; });
}

std::shared_ptr<Tweener> DOAnchorPos(RectTransform* rect, const Vector2& position, float duration) {
  return Make(
      rect, position, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; });
}

std::shared_ptr<Tweener> DOSizeDelta(RectTransform* rect, const Vector2& size, float duration) {
  return Make(
      rect, size, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, Vector2 v) { r.sizeDelta = v; });
}

}  // namespace engine
