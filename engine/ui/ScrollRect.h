#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view onto content larger than itself, scrolled by dragging or the mouse
// wheel. The content never leaves the viewport's edges (no elastic
// overshoot); after a flick it glides on and slows down.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the scroll rect itself
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 30;     // canvas units per wheel line
  Event<Vector2> onValueChanged;

  // 0..1 on each axis: (0, 0) shows the bottom-left of the content, (0, 1)
  // its top-left.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Content and view bounds in the view's local space; the content counts
  // as at least as large as the view.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  // Moves the content to `position`, kept inside the view; returns the
  // correction applied on each axis.
  Vector2 MoveContent(Vector2 position);
  bool CanScroll() const;

  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 lastPosition_;
  bool dragging_ = false;
  bool haveLast_ = false;
};

}  // namespace engine
