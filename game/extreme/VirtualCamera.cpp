/*
 * Eases the camera toward its offset from Follow and then turns it toward LookAt. Both
 * SnapToTarget and LateUpdate set the position first and finish in Aim, which computes the
 * rotation from that new position.
 */
#include "game/extreme/VirtualCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void VirtualCamera::SnapToTarget() {
  if (Follow) transform()->SetPosition(Follow->position() + followOffset);
  // Speed left over from before the jump would otherwise carry into the next SmoothDamp and drag
  // the camera off its mark.
  velocity_ = {};
  Aim();
}

void VirtualCamera::LateUpdate() {
  float dt = engine::Time::deltaTime;
  if (Follow && dt > 0) {
    Vector3 want = Follow->position() + followOffset;
    transform()->SetPosition(
        Vector3::SmoothDamp(transform()->position(), want, velocity_, damping, dt));
  }
  Aim();
}

void VirtualCamera::Aim() {
  Vector3 from = transform()->position();
  Quaternion look;
  if (LookAt) {
    Vector3 dir = LookAt->position() + lookOffset - from;
    // With the aim point practically on the camera there is no direction to look along, so the
    // previous rotation stays.
    if (dir.sqrMagnitude() < 1e-6f) return;
    look = Quaternion::LookRotation(dir, Vector3::up());
  } else {
    Vector3 e = transform()->eulerAngles();
    // Roll is taken out of the current angles because dutch is applied again below; keeping it
    // would make the tilt grow with every call.
    look = Quaternion::Euler(e.x, e.y, 0);
  }
  transform()->SetRotation(look * Quaternion::Euler(0, 0, dutch));
}
