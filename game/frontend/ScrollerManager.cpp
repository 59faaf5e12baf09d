#include "game/frontend/ScrollerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// A UI element is placed by its anchored position, anything else by its
// local position.
engine::RectTransform* AsRect(engine::Transform* t) {
  return dynamic_cast<engine::RectTransform*>(t);
}

}  // namespace

void ScrollerManager::Awake() {
  if (engine::RectTransform* rt = AsRect(transform()))
    initialPosition = engine::Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0);
  else
    initialPosition = transform()->localPosition();
  remembered_ = true;
}

void ScrollerManager::OnEnable() {
  if (!remembered_) return;
  if (engine::RectTransform* rt = AsRect(transform()))
    rt->anchoredPosition = engine::Vector2(initialPosition.x, initialPosition.y);
  else
    transform()->SetLocalPosition(initialPosition);
  // A flick still gliding when the list closed must not carry it off again.
  if (engine::Transform* parent = transform()->parent())
    if (auto* scroll = parent->gameObject()->GetComponentInParent<engine::ScrollRect>())
      scroll->StopMovement();
}
