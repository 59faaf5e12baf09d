#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/extreme/VirtualCamera.h"

// The visible cycle of the extreme ride: a hurdle throws the rider off as a
// ragdoll and fails the level, a dead zone fails it, and the finish plays
// out behind a screen fade.
class CycleHandler : public engine::Behaviour {
 public:
  static constexpr float kRagdollPush = 100000, kRagdollBonePush = 300, kRagdollBoneMass = 10;
  static constexpr float kFailDelay = 0.5f;
  static constexpr float kFinishFade = 3;
  // Without its rider the cycle topples onto its side, as a dropped bicycle does.
  static constexpr float kFallSeconds = 0.4f, kLieDegrees = 80;

  // The rider as it sits on the cycle, hands on the handlebar.
  engine::Ref<engine::GameObject> characterPlayerHands;
  std::function<engine::GameObject*()> ragallPrefab;
  engine::Ref<VirtualCamera> mainCameraSettings;
  engine::Ref<engine::Transform> wheelrotation;
  // The wheel's radius, for turning the wheel at the cycle's speed.
  float wheelRadius = 0.34f;

  void GameEnd();
  void FinshScerioCall(engine::Collider* other);
  void GroundCheck();

  bool crashed() const { return isCollisionDetection_; }
  bool isFinished() const { return isFinished_; }
  engine::GameObject* ragdoll() const { return ragdoll_.get(); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Crash();
  void Finish(engine::Collider* other);
  engine::Routine FallOver();

  float distToground_ = 0.34f;
  bool isJumped_ = false;
  bool isCollisionDetection_ = false;
  engine::Ref<engine::Rigidbody> rb_ragdol_;
  engine::Ref<engine::GameObject> ragdoll_;
  bool IsGrounded_ = true;
  bool isFinished_ = false;
  bool finishing_ = false;
};
