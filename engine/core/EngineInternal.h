#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

// Shared by the engine's own translation units; not for game code.
namespace engine::detail {

inline std::string Describe(const Component* c) {
  if (!c) return "engine";
  std::string where = c->gameObject() ? c->gameObject()->name : std::string("?");
  return TypeName(*c) + " on \"" + where + "\"";
}

// Runs `f`; an exception is logged naming the component and swallowed, so
// one faulty callback never ends the frame.
template <class F>
void Guarded(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("Exception in " + Describe(c) + " (" + what + "): " + e.what());
  } catch (...) {
    Log::Error("Exception in " + Describe(c) + " (" + what + ")");
  }
}

}  // namespace engine::detail
