/*
 * Tweens this object to a target point and, on a collision, spawns a blast, plays the sound and
 * hides the object. The flight starts by itself or through Move.
 */
#include "game/gameplay/PlaneMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

void PlaneMover::Start() {
  if (moveOnStart) Move();
  audio_ = GetComponent<AudioSource>();
}

void PlaneMover::Move() {
  if (!targetPoint) return;
  transform()->LookAt(targetPoint->position());
  // Cubic easing starts slowly: halfway through the time, 0.5 cubed or an eighth of the way is
  // covered.
  DOMove(transform(), targetPoint->position(), movementDuration)->SetEase(Ease::InCubic);
}

void PlaneMover::OnCollisionEnter(const Collision& collision) {
  std::string other = collision.collider ? collision.collider->gameObject()->name : "";
  Log::Info("Plane Hit with " + other);
  // The blast is placed at the first contact, so at least one must exist.
  if (blastEffect && collision.contactCount() > 0) {
    if (GameObject* blast = blastEffect())
      blast->transform()->SetPositionAndRotation(collision.GetContact(0).point,
                                                 Quaternion::identity());
  }
  if (audio_) audio_->Play();
  Invoke(
      "Deactivate", [this] { gameObject()->SetActive(false); }, 1);
}
