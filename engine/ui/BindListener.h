#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::ui {

// A listener that calls `fn(owner, args...)` while its owner lives and does
// nothing once the owner is gone: a button outlives the component it drives
// when the scene tears down in any order, and a platform callback may answer
// after the screen that asked has closed. `fn` is a member function
// (&Counter::Count) or anything callable with the owner first.
//   button->onClick.AddListener(ui::BindListener(counter, &ClickCounter::Count));
template <class T, class F>
requires std::is_base_of_v<Object, T>
auto BindListener(T* owner, F fn) {
  return [owner = Ref<T>(owner), fn = std::move(fn)](auto&&... args) {
    if (T* o = owner.get()) std::invoke(fn, *o, std::forward<decltype(args)>(args)...);
  };
}

// The same for an owner held by shared pointers (weak_from_this()).
template <class T, class F>
auto BindListener(std::weak_ptr<T> owner, F fn) {
  return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) {
    if (std::shared_ptr<T> o = owner.lock())
      std::invoke(fn, *o, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine::ui
