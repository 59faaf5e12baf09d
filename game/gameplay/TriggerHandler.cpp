/*
 * Looks exactly two parents up, so a shallower collider, or a tag on any other level, raises
 * nothing.
 */
#include "game/gameplay/TriggerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

using namespace engine;

void TriggerHandler::OnTriggerEnter(Collider* other) {
  if (!other) return;
  Transform* up = other->transform()->parent();
  up = up ? up->parent() : nullptr;
  if (up && up->gameObject()->CompareTag(tagToCompare)) onTriggerEnter.Invoke();
}
