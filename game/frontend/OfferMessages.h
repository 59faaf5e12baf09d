#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"

// The messages an offer sends when it has paid (a coin display to refresh):
// a method named in the scene, called on every component of the target that
// has it. What can receive a message by name is registered once, with the
// layer's types.
class OfferMessages {
 public:
  using Receiver = std::function<void(engine::GameObject* target)>;

  template <class T>
  static void Add(const std::string& method, void (T::*fn)()) {
    AddReceiver(method, typeid(T).name(), [fn](engine::GameObject* target) {
      for (T* component : target->GetComponents<T>())
        (component->*fn)();
    });
  }
  // Adds or replaces what `method` does to the `kind` of component.
  static void AddReceiver(const std::string& method, const std::string& kind, Receiver receiver);
  // Calls `method` on the target's components; a target without it is no error.
  static void Send(engine::GameObject* target, const std::string& method);

  OfferMessages() = delete;
};
