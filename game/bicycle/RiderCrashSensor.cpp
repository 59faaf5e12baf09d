/*
 * Passes trigger contacts that the detector counts as obstacles on to it, as text naming both
 * objects.
 */
#include "game/bicycle/RiderCrashSensor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void RiderCrashSensor::OnTriggerEnter(engine::Collider* other) {
  if (!detector || !detector->IsObstacle(other)) return;
  detector->Report(gameObject()->name + " hit " + other->gameObject()->name);
}
