#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Every live component of one type, for lookups made each frame (the main
// camera, the lights): reading a short list beats casting through every
// object of the scene. A member signs in when it is made and out when it
// goes; the lookups then answer exactly as FindObjectsOfType<T>() would, in
// the same order: by the creation of their objects, then of the components
// on each. Only the current engine's members count, so a test's fresh
// engine never sees an older one's.
template <class T>
class Roster {
 public:
  void SignIn(T* c) {
    members_.push_back({c, Engine::HasCurrent() ? &Engine::Current() : nullptr});
    sorted_ = false;
  }
  void SignOut(T* c) {
    std::erase_if(members_, [c](const Member& m) { return m.component == c; });
  }

  // The first live member for which `pred` holds, or null.
  template <class Pred>
  T* First(Pred&& pred) {
    Sort();
    Engine* current = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    for (const Member& m : members_)
      if (Live(m, current) && pred(m.component)) return m.component;
    return nullptr;
  }

  // Every live member.
  std::vector<T*> All() {
    Sort();
    Engine* current = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    std::vector<T*> out;
    for (const Member& m : members_)
      if (Live(m, current)) out.push_back(m.component);
    return out;
  }

 private:
  struct Member {
    T* component;
    Engine* engine;
  };

  // As FindObjectsOfType: an active object, an enabled component, neither
  // on its way out.
  static bool Live(const Member& m, const Engine* current) {
    const T* c = m.component;
    const GameObject* g = c->gameObject();
    return m.engine == current && g && g->activeInHierarchy() && !c->destroyQueued() &&
           c->enabled();
  }

  void Sort() {
    if (sorted_) return;
    // Objects keep their creation order in the engine, and instance ids
    // rise with creation, so the ids give the engine's order.
    auto key = [](const Member& m) {
      const GameObject* g = m.component->gameObject();
      return std::make_tuple(g ? g->GetInstanceID() : UINT64_MAX, m.component->GetInstanceID());
    };
    std::stable_sort(members_.begin(), members_.end(),
                     [&](const Member& a, const Member& b) { return key(a) < key(b); });
    // One made but not yet attached sorts again once it has its object.
    sorted_ = std::none_of(members_.begin(), members_.end(),
                           [](const Member& m) { return !m.component->gameObject(); });
  }

  std::vector<Member> members_;
  bool sorted_ = true;
};

}  // namespace engine
