#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a scene object or component: reads empty once the target is
// destroyed, so a component can hold cross-references without owning them.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : block_(target ? target->refBlock() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!block_ || !block_->target) return nullptr;
    return static_cast<T*>(block_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { block_.reset(); }

 private:
  std::shared_ptr<RefBlock> block_;
};

// Ref of the most derived type, cast at run time (empty when it is not a T).
template <class T>
Ref<T> RefCast(Object* object) {
  return Ref<T>(dynamic_cast<T*>(object));
}

}  // namespace engine
