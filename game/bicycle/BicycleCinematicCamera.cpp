/*
 * Keeps a camera ahead of the player, looking back, while it is activated. Start launches a
 * delayed setup that provides a pivot and looks up the player; Update then turns the camera
 * smoothly and derives its position from the new rotation.
 */
#include "game/bicycle/BicycleCinematicCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using namespace engine;

void BicycleCinematicCamera::Awake() {
  if (!thisCamera) thisCamera = GetComponent<Camera>();
}

void BicycleCinematicCamera::Activate(bool check) {
  activated = check;
  if (Camera* cam = thisCamera.get()) cam->SetEnabled(check);
}

void BicycleCinematicCamera::FindPlayer() {
  GameObject* found = GameObject::FindWithTag("Player");
  player = found ? found->transform() : nullptr;
}

void BicycleCinematicCamera::Start() {
  StartRoutine(Setup());
}

Routine BicycleCinematicCamera::Setup() {
  // The level's controller picks and tags the player's bicycle during its
  // own start; looking any earlier could find none, or the wrong one.
  co_await Seconds(0.4f);
  if (!pivot) {
    // An existing child named "Pivot" is reused, so a second one is made only when none is there.
    Transform* existing = transform()->Find("Pivot");
    if (!existing) {
      GameObject* made = GameObject::Create("Pivot", transform());
      made->transform()->SetLocalPosition(Vector3::zero());
      existing = made->transform();
    }
    pivot = existing->gameObject();
  }
  if (!player) FindPlayer();
}

void BicycleCinematicCamera::Update() {
  if (!activated) return;
  Transform* p = player.get();
  if (!p) {
    // Retried on each active frame until a tagged object turns up; the view starts moving on the
    // following frame.
    FindPlayer();
    return;
  }
  Transform* self = transform();
  Vector3 own = self->eulerAngles();
  Quaternion facing = Quaternion::Euler(own.x, p->eulerAngles().y + 180, own.z);
  // The blend grows with frame time: a 0.02 s frame covers 1% of the remaining turn.
  self->SetRotation(Quaternion::Slerp(self->rotation(), facing, Time::deltaTime * 0.5f));
  // Eight units back along the camera's own view, so the point 1.2 above the player stays centred
  // even while the turn lags.
  self->SetPosition(p->position() + Vector3::up() * 1.2f +
                    (self->rotation() * Vector3::forward()) * -8);
}
