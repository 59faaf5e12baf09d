/*
 * Forwards a component's routines, timed calls and enabled changes to the current engine, passing
 * itself as their owner. The destructor and SetEnabled allow for there being no engine; the other
 * forwarding calls use Engine::Current() untested, so they need one to exist.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() {
  // Normally unregistered by the engine's teardown; this covers a component
  // deleted some other way so the frame loop never sees a dangling pointer.
  if (listIndex_ >= 0 && Engine::HasCurrent()) Engine::Current().Unregister(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the engine is told, so code it runs in response already sees the new state.
  enabled_ = value;
  if (Engine::HasCurrent()) Engine::Current().BehaviourEnabledChanged(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
  // A component without an object counts as inactive.
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
  return Engine::Current().StartRoutine(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  Engine::Current().StopRoutine(this, handle);
}
void Behaviour::StopRoutine(const std::string& name) {
  Engine::Current().StopRoutine(this, name);
}
void Behaviour::StopAllRoutines() {
  Engine::Current().StopRoutines(this);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delaySeconds) {
  // The negative period marks a call that happens once, where InvokeRepeating passes a real
  // period.
  Engine::Current().AddInvoke(this, name, std::move(fn), delaySeconds, -1.0f);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> fn,
                                float delaySeconds, float periodSeconds) {
  Engine::Current().AddInvoke(this, name, std::move(fn), delaySeconds, periodSeconds);
}

void Behaviour::CancelInvoke(const std::string& name) {
  // The pointer narrows the request to one name; the overloads without a name pass null to cover
  // them all.
  Engine::Current().CancelInvoke(this, &name);
}
void Behaviour::CancelInvoke() {
  Engine::Current().CancelInvoke(this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& name) const {
  return Engine::Current().IsInvoking(this, &name);
}
bool Behaviour::IsInvoking() const {
  return Engine::Current().IsInvoking(this, nullptr);
}

}  // namespace engine
