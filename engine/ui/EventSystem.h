#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

// Routes pointers to the UI. Each frame, right after the input reading, every
// pointer is hit-tested against the raycast targets of the screen-space
// canvases (higher sortingOrder first, then later in draw order first) and
// down, up, click, drag and enter/exit events go to the handlers found from
// the hit upwards.
class EventSystem : public EngineSystem {
 public:
  static constexpr int kOrder = -90;
  // The engine's event system, made on first use.
  static EventSystem& current();

  EventSystem();
  int order() const override { return kOrder; }
  void BeginFrame() override;
  void SceneChanged() override;

  // Screen pixels a press must move before it becomes a drag.
  float pixelDragThreshold = 10;

  // The topmost raycast target under a screen point, or nullptr.
  GameObject* ElementUnder(Vector2 screenPosition) const;
  // Every raycast target under the point, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 screenPosition) const;
  // Whether pointer `pointerId` (0: the mouse or first touch) is over UI now.
  bool IsPointerOverGameObject(int pointerId = 0) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  // Canvases in draw order and every active, enabled graphic in draw order:
  // what the renderer draws and the dump lists.
  std::vector<Canvas*> SortedCanvases() const;
  std::vector<Graphic*> DrawOrder() const;
  // Active UI objects in draw order (with or without a graphic).
  std::vector<GameObject*> UiObjects() const;

  uint64_t RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);

  // The first object from `object` up whose active components implement H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object);
  // Sends to every active H on `object`; false when there was none.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call);
  // Sends to the first object from `object` up that handles H; returns it
  // (empty if a handler destroyed it).
  template <class H, class F>
  static Ref<GameObject> ExecuteHierarchy(GameObject* object, F&& call);

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;
    bool known = false;  // has a previous position to measure movement from
  };
  void ProcessPointer(PointerState& s, Vector2 position, bool pressed);
  // Handlers may destroy anything, so objects are held by Ref across calls.
  void Press(PointerState& s, Ref<GameObject> hit);
  void Release(PointerState& s, Ref<GameObject> hit, bool cancelled);
  void Drag(PointerState& s);
  void EnterExit(PointerEventData& data, Ref<GameObject> target);
  bool Hits(const Graphic* g, Vector2 screenPosition) const;
  template <class H>
  static std::vector<Ref<Component>> HandlersOn(GameObject* object);

  std::vector<Ref<Canvas>> canvases_;
  uint64_t nextRegistration_ = 1;
  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
};

template <class H>
std::vector<Ref<Component>> EventSystem::HandlersOn(GameObject* object) {
  std::vector<Ref<Component>> out;
  if (!object || !object->activeInHierarchy()) return out;
  for (Component* c : object->GetComponents<Component>()) {
    if (!dynamic_cast<H*>(c)) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
    out.emplace_back(c);
  }
  return out;
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
  std::vector<Ref<Component>> handlers = HandlersOn<H>(object);
  for (Ref<Component>& r : handlers) {
    Component* c = r.get();
    if (!c) continue;  // taken away by an earlier handler
    Engine::Guard(c, "pointer event", [&] { call(*dynamic_cast<H*>(c)); });
  }
  return !handlers.empty();
}

template <class H, class F>
Ref<GameObject> EventSystem::ExecuteHierarchy(GameObject* object, F&& call) {
  Ref<GameObject> target = GetEventHandler<H>(object);
  if (target) Execute<H>(target.get(), call);
  return target;
}

}  // namespace engine
