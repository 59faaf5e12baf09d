#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// First live component of type T on an active object (enabled, for
// behaviours), in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* g : Engine::Current().AllObjects()) {
    if (!includeInactive && !g->activeInHierarchy()) continue;
    for (T* c : g->GetComponents<T>()) {
      if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!includeInactive && !c->enabled()) continue;
      }
      return c;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : Engine::Current().AllObjects()) {
    if (!includeInactive && !g->activeInHierarchy()) continue;
    for (T* c : g->GetComponents<T>()) {
      if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!includeInactive && !c->enabled()) continue;
      }
      out.push_back(c);
    }
  }
  return out;
}

// Scene singletons by type: managers register themselves, callers look them
// up without knowing where they live. Entries read empty once the object dies.
class Registry {
 public:
  template <class T>
  static void Set(T* object) {
    Engine::Current().RegistrySet(std::type_index(typeid(T)), object);
  }
  template <class T>
  static T* Get() {
    return static_cast<T*>(Engine::Current().RegistryGet(std::type_index(typeid(T))));
  }
  // Clears the entry only if it still points at `object`.
  template <class T>
  static void Clear(T* object) {
    Engine::Current().RegistryClear(std::type_index(typeid(T)), object);
  }
};

}  // namespace engine
