/*
 * Start records the camera's offset once, and each LateUpdate eases towards the target plus that
 * offset, with velocity_ carrying the smoothing state from frame to frame.
 */
#include "game/extreme/CamFollow.h"

#include "engine/core/Time.h"

void CamFollow::Start() {
  if (Target && camTransform) Offset = camTransform->position() - Target->position();
}

void CamFollow::LateUpdate() {
  if (!Target) return;
  if (camTransform)
    camTransform->SetPosition(engine::Vector3::SmoothDamp(camTransform->position(),
                                                          Target->position() + Offset, velocity_,
                                                          SmoothTime, engine::Time::deltaTime));
  transform()->LookAt(Target.get());
}
