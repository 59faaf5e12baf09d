/*
 * Finds an active UI object by name, walking the event system's draw-order list afresh on each
 * call, and answers nullptr when no engine is running.
 */
#include "engine/ui/FindElement.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* FindElement(std::string_view name) {
  if (!Engine::HasCurrent()) return nullptr;
  for (GameObject* g : EventSystem::current().UiObjects())
    if (g->name == name && dynamic_cast<RectTransform*>(g->transform())) return g;
  return nullptr;
}

}  // namespace engine::ui
