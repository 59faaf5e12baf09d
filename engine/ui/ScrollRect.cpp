#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::CanScroll() const {
  return isActiveAndEnabled() && content && View();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& w : corners) {
    Vector2 p;
    if (!v->ScreenToLocal({w.x, w.y}, p)) return false;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view grows around its pivot to the view's size,
  // so it rests against the edge its pivot faces.
  Vector2 size = hi - lo;
  Vector2 pv = c->pivot;
  if (size.x < view.width) {
    float grow = view.width - size.x;
    lo.x -= grow * pv.x;
    hi.x += grow * (1 - pv.x);
  }
  if (size.y < view.height) {
    float grow = view.height - size.y;
    lo.y -= grow * pv.y;
    hi.y += grow * (1 - pv.y);
  }
  contentBounds = Rect::MinMax(lo, hi);
  return true;
}

Vector2 ScrollRect::MoveContent(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return {};
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  Vector2 before = c->anchoredPosition;
  c->anchoredPosition = position;
  Rect view, bounds;
  Vector2 offset;
  if (Bounds(view, bounds)) {
    // Content units and view units agree when the content sits in the view,
    // which is how scroll views are built.
    if (bounds.xMin() > view.xMin())
      offset.x = view.xMin() - bounds.xMin();
    else if (bounds.xMax() < view.xMax())
      offset.x = view.xMax() - bounds.xMax();
    if (bounds.yMin() > view.yMin())
      offset.y = view.yMin() - bounds.yMin();
    else if (bounds.yMax() < view.yMax())
      offset.y = view.yMax() - bounds.yMax();
    c->anchoredPosition += offset;
  }
  if (c->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
  };
  return {axis(view.xMin(), view.width, bounds.xMin(), bounds.width),
          axis(view.yMin(), view.height, bounds.yMin(), bounds.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* c = content.get();
  Rect view, bounds;
  if (!c || !Bounds(view, bounds)) return;
  Vector2 target = c->anchoredPosition;
  float hiddenX = bounds.width - view.width, hiddenY = bounds.height - view.height;
  if (hiddenX > 0) {
    float wantMin = view.xMin() - Mathf::Clamp01(position.x) * hiddenX;
    target.x += wantMin - bounds.xMin();
  }
  if (hiddenY > 0) {
    float wantMin = view.yMin() - Mathf::Clamp01(position.y) * hiddenY;
    target.y += wantMin - bounds.yMin();
  }
  MoveContent(target);
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedPosition({v, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!CanScroll()) return;
  // Measured from where the press began, so the content tracks the finger
  // exactly, including the distance it took to recognise the drag.
  if (!View()->ScreenToLocal(eventData.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
  haveLast_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !CanScroll()) return;
  Vector2 local;
  if (!View()->ScreenToLocal(eventData.position, local)) return;
  MoveContent(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!CanScroll()) return;
  Vector2 delta = eventData.scrollDelta;
  // A plain wheel scrolls whichever way the view can move.
  if (!vertical && horizontal && delta.x == 0) delta.x = delta.y;
  delta.y = -delta.y;  // wheel up moves the view up the content
  MoveContent(content->anchoredPosition + delta * scrollSensitivity);
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  if (dragging_) {
    // Follow how fast the content moves, smoothed, to carry on after release.
    if (haveLast_) {
      Vector2 now = (c->anchoredPosition - lastPosition_) / dt;
      velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
    }
    lastPosition_ = c->anchoredPosition;
    haveLast_ = true;
    return;
  }
  haveLast_ = false;
  if (!inertia || velocity_.sqrMagnitude() == 0) return;
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
  if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
  Vector2 offset = MoveContent(c->anchoredPosition + velocity_ * dt);
  // Hitting an edge stops the glide on that axis.
  if (offset.x != 0) velocity_.x = 0;
  if (offset.y != 0) velocity_.y = 0;
}

}  // namespace engine
