/*
 * Runs a single routine from Start that waits, activates one object, waits again, and after the
 * last one destroys its own game object. An empty entry is skipped but still costs its delay.
 */
#include "game/frontend/EnableComponentsInOrder.h"

#include "engine/core/Object.h"

void EnableComponentsInOrder::Start() {
  StartRoutine(EnableInOrder(delayValue));
}

engine::Routine EnableComponentsInOrder::EnableInOrder(float delay) {
  co_await engine::RealSeconds(delay);
  for (const engine::Ref<engine::GameObject>& g : componentsToEnableWithDelay) {
    if (g) g->SetActive(true);
    co_await engine::RealSeconds(delay);
  }
  co_await engine::RealSeconds(delay);
  engine::Destroy(gameObject());
}
