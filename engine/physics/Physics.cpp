/*
 * Static front for the current physics world. Each call fetches the world again through Get and
 * passes its arguments on, so no state is kept here, and the settings belong to the world object
 * that was current when they were set. The queries reorder their arguments: the world takes the
 * distance, mask and trigger mode before the pointer to the hit.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}

// Passes a null hit pointer, for callers that need only a yes or no.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, q, &hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
  return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const Vector3& g) {
  PhysicsWorld::Get().SetGravity(g);
}

bool Physics::queriesHitTriggers() {
  return PhysicsWorld::Get().queriesHitTriggers;
}

// Writes the world's own field directly, so the new value is what the getter above returns
// straight away.
void Physics::SetQueriesHitTriggers(bool value) {
  PhysicsWorld::Get().queriesHitTriggers = value;
}

}  // namespace engine
