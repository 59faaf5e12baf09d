/*
 * Settles an enemy's fate from the tags it touches. The player's contact and a hurdle both stop
 * the path follower, call ThrowRider to swap the seated figure for a ragdoll, and schedule a
 * removal 4 seconds later; the finish just stops the follower. Each outcome has its own flag so
 * that it happens once, and a kill also rules out a later finish. Start caches the rigidbody that
 * these reactions push or freeze.
 */
#include "game/extreme/EnemyHanlder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Vibration.h"
#include "game/extreme/GameController.h"
#include "game/extreme/PathFollower.h"
#include "game/state/SaveData.h"

namespace {

void Vibrate() {
  if (SaveData::Instance().isVibration) engine::Vibration::Vibrate(100);
}

bool RideRunning() {
  return GameController::Instance && GameController::Instance->isStartgame;
}

}  // namespace

void EnemyHanlder::Start() {
  _rigidbodyEnemy = GetComponent<engine::Rigidbody>();
  if (!_mainCharacterObject) return;
  int figures = _mainCharacterObject->childCount();
  // Without figures there is nothing to pick, and the random index below would have no valid
  // child.
  if (figures == 0) return;
  for (engine::Transform* child : _mainCharacterObject->children())
    child->gameObject()->SetActive(false);
  _mainCharacterObject->GetChild(engine::Random::Range(0, figures))->gameObject()->SetActive(true);
}

void EnemyHanlder::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Transform* t = other->transform();
  auto* follower = GetComponent<PathFollower>();
  // The ride has to be running, so bumping into an enemy after a crash or a finish is not a kill.
  if (t->CompareTag("Player") && !isCollisionDetect_ && !isFinishTriggered_ && RideRunning()) {
    isCollisionDetect_ = true;
    Vibrate();
    if (follower) follower->Stop();
    if (engine::Rigidbody* rb = _rigidbodyEnemy.get()) {
      // The constraints and the kinematic state are lifted before the impulse further down, which
      // could not move the cycle otherwise.
      rb->SetConstraints(engine::RigidbodyConstraints::None);
      rb->SetIsKinematic(false);
      // The cycle tumbles on its own once the rider is off it.
      gameObject()->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.9f, 1.6f};
    }
    ThrowRider(kRagdollHitImpulse);
    if (GameController::Instance) GameController::Instance->playenemyDie();
    if (engine::Rigidbody* rb = _rigidbodyEnemy.get())
      rb->AddForce(engine::Vector3::forward() * kHitImpulse, engine::ForceMode::Impulse);
    engine::Ref<EnemyHanlder> self = this;
    Invoke(
        "DeactivateRigidBody",
        [self] {
          if (self) self->DeactivateRigidBody();
        },
        kRemoveAfter);
    return;
  }
  if (t->CompareTag("Hurdle")) {
    if (fallen_) return;
    fallen_ = true;
    if (follower) follower->Stop();
    // Unlike in a kill, the cycle is pinned where it hit and gets no push; only its rider is
    // thrown.
    if (engine::Rigidbody* rb = _rigidbodyEnemy.get())
      rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    ThrowRider(kRagdollFallImpulse);
    engine::Ref<EnemyHanlder> self = this;
    Invoke(
        "deActivePlayer",
        [self] {
          if (self) self->deActivePlayer();
        },
        kRemoveAfter);
    return;
  }
  if (t->CompareTag("FinalPosition") && !isCollisionDetect_ && !isFinishTriggered_) {
    isFinishTriggered_ = true;
    engine::Log::Info("Enemy Final Position Reached ");
    if (follower) follower->Stop();
  }
}

void EnemyHanlder::MoveOutOfTheWay() {
  // A negative layer means none was set, and everything stays on its own layer.
  if (knockedOffLayer < 0) return;
  for (engine::Transform* t : {transform(), EnemyParentCharacter.get()}) {
    if (!t) continue;
    // A layer belongs to one object and is not inherited, so a stack walks every descendant. The
    // rider is walked as a root of its own, which covers it even when it is not under the cycle.
    std::vector<engine::Transform*> todo{t};
    while (!todo.empty()) {
      engine::Transform* n = todo.back();
      todo.pop_back();
      n->gameObject()->layer = knockedOffLayer;
      for (engine::Transform* c : n->children())
        todo.push_back(c);
    }
  }
}

// The caller sets the strength: 300 for the player's hit but 20 for a hurdle, so a fall is much
// gentler than a kill.
void EnemyHanlder::ThrowRider(float impulse) {
  MoveOutOfTheWay();
  engine::Transform* parent = EnemyParentCharacter.get();
  if (!parent) return;
  // Detached with its world pose kept, the rider stays in place and no longer moves with the
  // cycle.
  parent->SetParent(nullptr, true);
  // The seated figure gives way to the ragdoll in its place.
  if (parent->childCount() > 0) parent->GetChild(0)->gameObject()->SetActive(false);
  // With fewer than two children there is no ragdoll, so the throw ends with the seated figure
  // hidden.
  if (parent->childCount() < 2) return;
  engine::GameObject* ragdoll = parent->GetChild(1)->gameObject();
  ragdoll->SetActive(true);
  for (engine::Rigidbody* rb : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
    // Released first, because a kinematic bone would ignore the impulse.
    rb->SetIsKinematic(false);
    rb->AddForce(engine::Vector3::forward() * impulse, engine::ForceMode::Impulse);
    rb->SetMass(kRagdollMass);
  }
}

void EnemyHanlder::DeactivateRigidBody() {
  if (EnemyParentCharacter) engine::Destroy(EnemyParentCharacter->gameObject());
}

void EnemyHanlder::deActivePlayer() {
  // After a hurdle the whole hierarchy above the cycle is switched off, not destroyed, whereas a
  // kill destroys the rider's object alone.
  transform()->root()->gameObject()->SetActive(false);
}
