/*
 * Destroys its own object on entering a trigger tagged "DeadZone"; contact with other triggers
 * changes nothing.
 */
#include "game/gameplay/HitableObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

void HitableObject::Awake() {
  body_ = GetComponent<Rigidbody>();
}

void HitableObject::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->CompareTag("DeadZone")) Destroy(gameObject());
}
