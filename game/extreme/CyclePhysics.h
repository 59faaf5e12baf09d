#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

// A simple cycle pushed along its forward and turned in fixed steps of 15
// degrees, leaning its `pivot` into each turn for a moment. Keys W, A and D
// drive it, and so do whatever pointer events a scene connects to it.
class CyclePhysics : public engine::Behaviour {
 public:
  static constexpr float kTurnStep = 15, kLean = 12, kTurnTime = 1, kLeanRate = 4;

  float speed = 10;
  float rotateSpeed = 3;
  engine::Ref<engine::Transform> pivot;

  void RightTurn();
  void LefttTurn();
  void RightTilt();
  void LeftTilt();
  void MovePointerDown() { pointerMove_ = true; }
  void MovePointeUp() { pointerMove_ = false; }

  bool isMoving() const { return isMove_; }
  bool isTurning() const { return isRotLerp_; }
  float heading() const { return rotatVal_; }

  void Update() override;
  void FixedUpdate() override;

 protected:
  void Awake() override;

 private:
  void EndTurnLater();

  engine::Ref<engine::Rigidbody> rb_;
  bool isMove_ = false;
  bool pointerMove_ = false;
  bool isRotLerp_ = false;
  float rotatVal_ = 0;
  engine::Quaternion rotatAngle_;
  bool isTiltLerp_ = false;
  float tiltVal_ = 0;
  engine::Quaternion tiltAngle_;
};
