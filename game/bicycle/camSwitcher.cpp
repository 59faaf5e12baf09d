/*
 * Keeps the back camera live, adjusts its field of view from the pedal input, then moves this
 * object behind the target and sets its rotation. The yaw eased in the position step is reused for
 * the final rotation, so both agree on the direction of view.
 */
#include "game/bicycle/camSwitcher.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

namespace {

void Show(Camera* cam, bool on) {
  if (!cam) return;
  cam->SetEnabled(on);
  cam->gameObject()->SetActive(on);
}

}  // namespace

void camSwitcher::Start() {
  if (Camera* back = backCamera.get()) back->SetEnabled(true);
  if (Camera* around = aroundCamera.get()) around->SetEnabled(false);
  currentCamera = backCamera;
  // Adds the rotation freeze to whatever constraints the body already has, so physics cannot turn
  // an object whose rotation is set here.
  if (auto* body = GetComponent<Rigidbody>())
    body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
  if (Transform* t = cameraTarget.get()) currentTargetAngle = t->eulerAngles().z;
}

void camSwitcher::LateUpdate() {
  Show(backCamera.get(), true);
  Show(aroundCamera.get(), false);
  currentCamera = backCamera;

  float dt = Time::deltaTime;
  if (Camera* cam = currentCamera.get()) {
    float fov = cam->fieldOfView;
    if (ControlHub* hub = controlHub.get()) fov += hub->Vertical * 20 * dt;
    fov = Mathf::Clamp(fov, 50.0f, 85.0f);
    // Drifts back to the resting 60 once the rider lets go.
    if (fov < 60) fov += 10 * dt;
    // This drift also works against held pedals: at full pedal and a 0.02 s frame, a view of 70
    // gains 0.4 and loses 0.2, a net 10 degrees per second.
    if (fov > 60) fov -= 10 * dt;
    cam->fieldOfView = fov;
  }

  Transform* t = cameraTarget.get();
  if (!t) return;
  Transform* self = transform();
  float yaw = Mathf::LerpAngle(self->eulerAngles().y, t->eulerAngles().y, Mathf::Clamp01(3 * dt));
  Vector3 position = t->position() - (Quaternion::Euler(0, yaw, 0) * Vector3::forward()) * dist;
  // The old height must be read before SetPosition below. Only height is smoothed separately; x
  // and z follow directly from the eased yaw.
  position.y = Mathf::Lerp(self->position().y, t->position().y + height, Mathf::Clamp01(50 * dt));
  self->SetPosition(position);

  self->LookAt(t);
  float roll = t->eulerAngles().z;
  // Angles arrive as 0 to 360, so a lean past 180 is the other side: 20 gives a roll of 2, while
  // 340 gives -2.
  if (roll > 0 && roll < 180)
    currentTargetAngle = roll / 10;
  else if (roll > 180)
    currentTargetAngle = -(360 - roll) / 10;
  // What the look-at leaves is overridden: a fixed pitch from the height and
  // a tenth of the target's lean as roll read steadier than a free aim.
  self->SetRotation(Quaternion::Euler(height * 10, yaw, currentTargetAngle));
}
