/*
 * Keeps the pressed, hovered and selected state of a control and tints its target graphic to
 * match. The event handlers set flags, currentSelectionState reduces them to one state, and
 * UpdateTransition writes that state's colour. Update repeats the last step so that changes in
 * canvas groups show without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateTransition();
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again does not come back looking pressed or highlighted.
  pointerDown_ = false;
  pointerInside_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Selectable::Update() {
  // Canvas groups above may change at any time; keep the tint in step.
  UpdateTransition();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pointerDown_ = false;
  UpdateTransition();
}

const std::vector<Ref<CanvasGroup>>& Selectable::Groups() const {
  // The cached list stays valid while the structure version stands still; flags on the groups are
  // not cached and are read afresh in IsInteractable.
  uint64_t version = CanvasGroup::structureVersion();
  if (version == groupsVersion_) return groups_;
  groupsVersion_ = version;
  groups_.clear();
  // Collected from this object upwards, the order that the early stop in IsInteractable depends
  // on.
  for (Transform* t = transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      groups_.emplace_back(g);
  return groups_;
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // As CanvasGroup::AllowsInteraction walks them: up to the first level
  // that holds a group ignoring its parents.
  Transform* level = nullptr;
  bool stop = false;
  for (const Ref<CanvasGroup>& ref : Groups()) {
    CanvasGroup* g = ref.get();
    if (!g || g->destroyQueued() || !g->enabled()) continue;
    // Other groups on the ignoring group's own object still count; the first usable group on a
    // higher object ends the walk.
    if (stop && g->transform() != level) break;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) {
      stop = true;
      level = g->transform();
    }
  }
  return true;
}

// The order of the tests is the priority: a control both selected and hovered reports Selected,
// and a disabled one reports Disabled even while held.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateTransition() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->tint = c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  UpdateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateTransition();
}

void Selectable::OnSelect() {
  selected_ = true;
  UpdateTransition();
}

void Selectable::OnDeselect() {
  selected_ = false;
  UpdateTransition();
}

}  // namespace engine
