/*
 * Turns each frame's pointer readings into calls on UI handlers. BeginFrame passes every reported
 * pointer to ProcessPointer, which hit-tests it and compares the new pressed flag with the stored
 * one to choose between Press, Drag and Release, while EnterExit keeps track of hovering. What one
 * step needs from an earlier one, such as the pressed and dragged objects, stays in the pointer's
 * entry in pointers_ until the device stops reporting it. Hit tests walk the draw order backwards,
 * so drawing and picking agree on what is on top.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Presses closer together than this count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// Adds a parent before its children, which therefore draw over it and are hit before it. An
// inactive object cuts off its whole subtree.
void CollectActive(GameObject* g, std::vector<GameObject*>& out) {
  if (!g->activeInHierarchy()) return;
  out.push_back(g);
  for (Transform* child : g->transform()->children())
    CollectActive(child->gameObject(), out);
}
}  // namespace

EventSystem& EventSystem::current() {
  return Engine::Current().GetSystem<EventSystem>();
}

EventSystem::EventSystem() {
  // Pointer events are derived from the input reading, which must exist.
  Engine::Current().GetSystem<InputSystem>();
}

// Dropping the old entry first keeps a canvas listed once even if it registers again. Each call
// gives out a higher number, which is not reused.
uint64_t EventSystem::RegisterCanvas(Canvas* canvas) {
  UnregisterCanvas(canvas);
  canvases_.emplace_back(canvas);
  return nextRegistration_++;
}

// Entries whose canvas is already gone are swept out in the same pass.
void EventSystem::UnregisterCanvas(Canvas* canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& r) { return !r || r.get() == canvas; }),
                  canvases_.end());
}

void EventSystem::SceneChanged() {
  canvases_.erase(
      std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& r) { return !r; }),
      canvases_.end());
}

// Only root canvases are listed, because UiObjects walks down from each one and would collect the
// objects of a nested canvas twice.
std::vector<Canvas*> EventSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationIndex() < b->registrationIndex();
  });
  return out;
}

std::vector<GameObject*> EventSystem::UiObjects() const {
  std::vector<GameObject*> out;
  for (Canvas* c : SortedCanvases())
    CollectActive(c->gameObject(), out);
  return out;
}

std::vector<Graphic*> EventSystem::DrawOrder() const {
  std::vector<Graphic*> out;
  for (GameObject* g : UiObjects())
    for (Graphic* gr : g->GetComponents<Graphic>())
      if (gr->enabled()) out.push_back(gr);
  return out;
}

// Tells whether a graphic can be hit at p. World-space canvases are left out, and a point inside
// the graphic's own rect still misses if a mask above cuts it off.
bool EventSystem::Hits(const Graphic* g, Vector2 p) const {
  if (!g->raycastTarget || !g->enabled()) return false;
  RectTransform* rt = g->rectTransform();
  if (!rt) return false;
  Canvas* c = rt->canvas();
  if (!c || c->renderMode == RenderMode::WorldSpace) return false;
  if (!CanvasGroup::AllowsRaycasts(g->gameObject())) return false;
  if (!rt->ContainsScreenPoint(p)) return false;
  // Starts at the parent, so a mask does not clip the graphic on its own object. Every enabled
  // mask further up must contain the point: a list row scrolled out of its viewport is not hit,
  // even where its own rect covers the point.
  for (Transform* t = rt->parent(); t; t = t->parent()) {
    RectMask2D* rectMask = t->gameObject()->GetComponent<RectMask2D>();
    Mask* mask = t->gameObject()->GetComponent<Mask>();
    bool clips = (rectMask && rectMask->enabled()) || (mask && mask->enabled());
    auto* maskRect = dynamic_cast<RectTransform*>(t);
    if (clips && maskRect && !maskRect->ContainsScreenPoint(p)) return false;
  }
  return true;
}

// An object with two graphics under the point appears twice, since the list is built per graphic.
std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPosition) const {
  std::vector<GameObject*> out;
  std::vector<Graphic*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Hits(*it, screenPosition)) out.push_back((*it)->gameObject());
  return out;
}

GameObject* EventSystem::ElementUnder(Vector2 screenPosition) const {
  std::vector<Graphic*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Hits(*it, screenPosition)) return (*it)->gameObject();
  return nullptr;
}

// Tests the pointer's latest reading afresh instead of using the stored hit. An unknown pointer
// gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const InputState& state = Engine::Current().GetSystem<InputSystem>().current();
  const InputState::Pointer* p = state.FindPointer(pointerId);
  return p && ElementUnder(p->position) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selected_.get() == object) return;
  Ref<GameObject> old = selected_;
  Ref<GameObject> now = object;
  // Stored before the handlers run, so they already see the new selection. If OnDeselect selects
  // something else or destroys the new object, the check below skips the outdated OnSelect.
  selected_ = now;
  if (old) Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
  if (now && selected_ == now)
    Execute<ISelectHandler>(now.get(), [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::BeginFrame() {
  const InputState& state = Engine::Current().GetSystem<InputSystem>().current();
  for (auto& [id, s] : pointers_)
    s.seen = false;
  for (const InputState::Pointer& p : state.pointers) {
    PointerState& s = pointers_[p.id];
    s.seen = true;
    s.data.pointerId = p.id;
    // Only pointer 0 scrolls; the scroll delta of the others stays zero.
    if (p.id == 0) s.data.scrollDelta = state.scrollDelta;
    ProcessPointer(s, p.position, p.pressed);
  }
  // Pointers the device no longer reports: a lifted finger or a cancelled touch.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    // A pointer that vanishes while pressed still gets its up and end-drag events, so no handler
    // is left waiting, but the cancelled flag holds back the click. The exit events follow before
    // the entry is erased.
    if (it->second.pressed) Release(it->second, nullptr, true);
    EnterExit(it->second.data, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::ProcessPointer(PointerState& s, Vector2 position, bool pressed) {
  PointerEventData& d = s.data;
  // A pointer seen for the first time has no earlier position, so its delta is zero rather than a
  // jump from the origin.
  d.delta = s.known ? position - d.position : Vector2{};
  d.position = position;
  s.known = true;
  Ref<GameObject> hit = ElementUnder(position);
  d.pointerCurrentRaycast = hit;
  // Pointer 0 can hover without being pressed; the others are over something only while they are
  // down.
  bool hovers = d.pointerId == 0 || pressed || s.pressed;

  if (pressed && !s.pressed) {
    // Entering comes before pressing, so a touch landing on an object is heard there as enter,
    // then down.
    EnterExit(d, hit);
    Press(s, hit);
  } else if (pressed) {
    EnterExit(d, hit);
    Drag(s);
  } else if (s.pressed) {
    // Release comes first, so up and click arrive before the exit that a lifted touch gets.
    Release(s, hit, false);
    EnterExit(d, d.pointerId == 0 ? hit : nullptr);
  } else {
    EnterExit(d, hovers ? hit : nullptr);
  }
  if (d.scrollDelta.sqrMagnitude() > 0 && hit)
    ExecuteHierarchy<IScrollHandler>(hit.get(), [&](IScrollHandler& h) { h.OnScroll(d); });
  // Updated last, because the branches above compare the old value with the new one.
  s.pressed = pressed;
}

void EventSystem::Press(PointerState& s, Ref<GameObject> hit) {
  PointerEventData& d = s.data;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.used = false;

  // Selection moves before the down event goes out, so a text field being edited ends its edit
  // before the newly pressed object reacts. With no select handler above the hit, this is null and
  // clears the selection.
  GameObject* selectable = GetEventHandler<ISelectHandler>(hit.get());
  if (selectable != selected_.get()) SetSelectedGameObject(selectable);

  Ref<GameObject> press = ExecuteHierarchy<IPointerDownHandler>(
      hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // An object that handles clicks but not downs can still take the press, which Release needs for
  // its click.
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit.get());
  double now = Time::unscaledTime;
  if (press && press == d.pointerPress && now - d.clickTime < kMultiClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = press;
  d.rawPointerPress = hit;

  // The drag target is fixed at the press and stays the same wherever the pointer goes. It can
  // differ from the pressed object, and dragging itself starts later, in Drag.
  Ref<GameObject> drag = GetEventHandler<IDragHandler>(hit.get());
  d.pointerDrag = drag;
  if (drag)
    Execute<IInitializePotentialDragHandler>(
        drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerState& s) {
  PointerEventData& d = s.data;
  if (!d.pointerDrag || d.delta.sqrMagnitude() == 0) return;
  if (!d.dragging) {
    // Measured from where the press began, not from the last frame, so slow movement adds up. With
    // a threshold of 10, moving 4 pixels a frame in a straight line gives 4, 8, then 12, and the
    // drag begins on the third frame.
    float moved = (d.position - d.pressPosition).magnitude();
    if (d.useDragThreshold && moved < pixelDragThreshold) return;
    Execute<IBeginDragHandler>(d.pointerDrag.get(),
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  // A drag taken by something other than the pressed object (a scroll view
  // under a button) releases the press without a click.
  if (d.pointerPress && d.pointerPress != d.pointerDrag) {
    Execute<IPointerUpHandler>(d.pointerPress.get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // With the press cleared here, Release finds none and sends neither a second up nor a click.
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Checked again because the begin-drag or up handlers may have destroyed the object.
  if (d.pointerDrag)
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& s, Ref<GameObject> hit, bool cancelled) {
  PointerEventData& d = s.data;
  if (Ref<GameObject> press = d.pointerPress) {
    Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the lookup from the release point to end on the pressed object. Letting go
    // over a button's label still counts, since the lookup climbs to the button; letting go
    // elsewhere does not.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit.get());
    if (!cancelled && d.eligibleForClick && press.get() == clickHandler && clickHandler)
      Execute<IPointerClickHandler>(press.get(),
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  // A press that never passed the threshold began no drag, so it gets no end event.
  if (d.dragging && d.pointerDrag)
    Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Cleared only after the handlers have run, so they can still read what was pressed and dragged.
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  s.pressed = false;
}

namespace {
// Lists objects from the innermost outwards, leaving out stopAt. A null start gives an empty list,
// and a null stopAt runs to the root.
std::vector<Ref<GameObject>> Chain(GameObject* from, GameObject* stopAt) {
  std::vector<Ref<GameObject>> out;
  for (Transform* t = from ? from->transform() : nullptr; t && t->gameObject() != stopAt;
       t = t->parent())
    out.emplace_back(t->gameObject());
  return out;
}
}  // namespace

// Moving from one button to its sibling in a panel sends exit to the first and enter to the
// second, while the panel hears nothing. A null target sends exit all the way up.
void EventSystem::EnterExit(PointerEventData& d, Ref<GameObject> target) {
  GameObject* old = d.pointerEnter.get();
  if (old == target.get()) return;
  // Objects above both keep the pointer; only the branches that differ hear.
  GameObject* common = nullptr;
  if (old && target)
    for (Transform* t = old->transform(); t && !common; t = t->parent())
      if (target->transform()->IsChildOf(t)) common = t->gameObject();
  // Both lists are complete before any handler runs, so reparenting in a handler does not change
  // who is told. Destroyed objects are skipped as their turn comes.
  std::vector<Ref<GameObject>> exits = Chain(old, common);
  std::vector<Ref<GameObject>> enters = Chain(target.get(), common);
  d.pointerEnter = target;
  for (Ref<GameObject>& g : exits)
    if (g)
      Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  for (Ref<GameObject>& g : enters)
    if (g)
      Execute<IPointerEnterHandler>(g.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine
