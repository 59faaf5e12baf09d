/*
 * Maps between a value, its 0 to 1 fraction and a place along a bar. A pointer event becomes a
 * fraction in UpdateDrag, then a value through Set, which clamps it, moves the anchors and
 * notifies listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // NaN compares false with everything, so it has to be replaced before the range check.
  if (std::isnan(v)) v = minValue;
  // Ordered first, so a range that runs downwards, such as 10 to 0, still clamps.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? Mathf::Round(v) : v;
}

float Slider::value() const {
  return Clamp(value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  // Compared after clamping: pushing a slider already at its maximum of 1 up to 5 raises no event.
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction, so it shows as 0.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) {
  SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  // At n = 0.25 a left-to-right fill spans anchors 0 to 0.25, and a right-to-left one spans 0.75
  // to 1.
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reverse)
      set(lo, 1 - n);
    else
      set(hi, n);
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reverse ? 1 - n : n;
    set(lo, at);
    set(hi, at);
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The bar the handle slides along, else the slider itself.
  RectTransform* bar = nullptr;
  if (handleRect) bar = handleRect->parentRect();
  if (!bar && fillRect) bar = fillRect->parentRect();
  if (!bar) bar = dynamic_cast<RectTransform*>(transform());
  if (!bar) return;
  Vector2 local;
  if (!bar->ScreenToLocal(eventData.position, local)) return;
  Rect r = bar->rect();
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // r.x is the bar's left edge relative to its pivot, so the difference is the distance from that
  // edge. A quarter of the way along a right-to-left bar, n turns from 0.25 to 0.75, which is 7.5
  // on a range of 0 to 10.
  float n = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Lets a drag begin without first covering the threshold distance.
  eventData.useDragThreshold = false;
}

}  // namespace engine
