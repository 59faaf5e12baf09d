/*
 * Frees and throws the bodies of a figure when it starts.
 */
#include "game/gameplay/RagdolHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void RagdolHandler::Start() {
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
    // Must come before the impulse, because a kinematic body ignores forces.
    body->SetIsKinematic(false);
    body->AddForce(Vector3::forward() * 100, ForceMode::Impulse);
  }
  Destroy(gameObject(), 8);
}
