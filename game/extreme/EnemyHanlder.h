#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

// One enemy rider: knocked off as a ragdoll when the player rides into it
// (a kill), thrown off by a hurdle, halted at the finish.
class EnemyHanlder : public engine::Behaviour {
 public:
  static constexpr float kHitImpulse = 500, kRagdollHitImpulse = 300, kRagdollFallImpulse = 20;
  static constexpr float kRagdollMass = 10, kRemoveAfter = 4;

  // Child 1 of this is the rider's ragdoll.
  engine::Ref<engine::Transform> EnemyParentCharacter;
  // Its children are the rider figures; one is picked at random.
  engine::Ref<engine::Transform> _mainCharacterObject;
  // Once thrown off, the cycle and its rider move to this layer (when set),
  // which the scene keeps out of the player's way.
  int knockedOffLayer = -1;

  void DeactivateRigidBody();
  void deActivePlayer();

  bool knockedOut() const { return isCollisionDetect_; }
  bool fallen() const { return fallen_; }
  bool finished() const { return isFinishTriggered_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void ThrowRider(float impulse);
  void MoveOutOfTheWay();
  engine::Ref<engine::Rigidbody> _rigidbodyEnemy;
  bool isCollisionDetect_ = false;
  bool isFinishTriggered_ = false;
  bool fallen_ = false;
};
