/*
 * Gives each object a unique id and a shared block that outlives it, whose target turns null on
 * destruction. Destroy requests pass to the engine and do nothing without one.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : block_(std::make_shared<RefBlock>()), id_(g_nextId++) {
  block_->target = this;
}

Object::~Object() {
  block_->target = nullptr;
}

void Destroy(Object* object, float delaySeconds) {
  if (!object || !Engine::HasCurrent()) return;
  Engine::Current().QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
  if (!object || !Engine::HasCurrent()) return;
  Engine::Current().DestroyNow(object);
}

std::string TypeName(const Object& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the mangled name if demangling fails.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // The prefix "engine::" is 8 characters long.
  if (name.rfind("engine::", 0) == 0) name = name.substr(8);
  return name;
}

}  // namespace engine
