#include "game/frontend/LowMemoryTrigger.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "game/frontend/LowMemoryCheck.h"

namespace {

// Who hears the warning. Refs, so a listener destroyed without its
// OnDestroy (a torn-down engine) is skipped rather than called.
struct Listeners {
  std::vector<engine::Ref<LowMemoryTrigger>> triggers;
  std::vector<engine::Ref<LowMemoryCheck>> checks;
};

Listeners& All() {
  static Listeners listeners;
  return listeners;
}

template <class T>
void Drop(std::vector<engine::Ref<T>>& list, T* who) {
  std::erase_if(list, [who](const engine::Ref<T>& r) { return !r || r.get() == who; });
}

}  // namespace

void LowMemoryTrigger::NotifyLowMemory() {
  // Copies: a handler may destroy objects, and with them listeners.
  std::vector<engine::Ref<LowMemoryTrigger>> triggers = All().triggers;
  std::vector<engine::Ref<LowMemoryCheck>> checks = All().checks;
  for (auto& t : triggers)
    if (t) t->OnLowMemory();
  for (auto& c : checks)
    if (c) c->OnLowMemory();
}

int LowMemoryTrigger::listenerCount() {
  Drop<LowMemoryTrigger>(All().triggers, nullptr);
  Drop<LowMemoryCheck>(All().checks, nullptr);
  return static_cast<int>(All().triggers.size() + All().checks.size());
}

void LowMemoryTrigger::Start() {
  if (listening_) return;
  listening_ = true;
  All().triggers.push_back(this);
}

void LowMemoryTrigger::OnDestroy() {
  Drop<LowMemoryTrigger>(All().triggers, this);
}

void LowMemoryTrigger::OnLowMemory() {
  isLowMemory = true;
  // Assets are held by whoever made them and dropped with their last
  // reference, so there is nothing left unreferenced to release by hand.
  engine::Log::Info("LowMemoryTrigger: low memory");
}

void LowMemoryTrigger::Listen(LowMemoryCheck* check) {
  Drop<LowMemoryCheck>(All().checks, check);
  All().checks.push_back(check);
}

void LowMemoryTrigger::StopListening(LowMemoryCheck* check) {
  Drop<LowMemoryCheck>(All().checks, check);
}
