#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  pressed_ = true;
  onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
  Selectable::OnPointerUp(eventData);
  // A release always follows a press that was announced, even if the button
  // went non-interactable meanwhile, so held controls never stick.
  if (!pressed_) return;
  pressed_ = false;
  onRelease.Invoke();
}

void Button::OnDisable() {
  Selectable::OnDisable();
  if (!pressed_) return;
  pressed_ = false;
  onRelease.Invoke();
}

}  // namespace engine
