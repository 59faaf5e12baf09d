/*
 * Adds a small yaw each frame; at the default 20 degrees per second a full turn takes 18 seconds.
 */
#include "game/frontend/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void Turntable::Update() {
  engine::Transform* t = transform();
  float step = degreesPerSecond * engine::Time::unscaledDeltaTime;
  t->SetLocalRotation(engine::Quaternion::Euler(0, step, 0) * t->localRotation());
}
