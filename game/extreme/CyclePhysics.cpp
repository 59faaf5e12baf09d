/*
 * Update reads the input and eases the rotations, while FixedUpdate applies the push for as long
 * as the isMove_ that Update sets is true. A turn sets a target heading and a lean and raises
 * isRotLerp_, which blocks further turns until the timer from EndTurnLater lowers it.
 */
#include "game/extreme/CyclePhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Quaternion;

void CyclePhysics::Awake() {
  rb_ = GetComponent<engine::Rigidbody>();
}

void CyclePhysics::Update() {
  // The key and the pointer both drive; either one held keeps it going.
  isMove_ = engine::Input::GetKey(engine::KeyCode::W) || pointerMove_;
  if (engine::Input::GetKeyDown(engine::KeyCode::D)) RightTurn();
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) LefttTurn();
  float dt = engine::Time::deltaTime;
  // At 60 frames a second and a rotateSpeed of 3, each frame covers 5% of the angle left, so under
  // a degree of a 15-degree turn remains when the turn ends after a second.
  if (isRotLerp_)
    transform()->SetLocalRotation(
        Quaternion::Slerp(transform()->localRotation(), rotatAngle_, dt * rotateSpeed));
  if (pivot) {
    // Once the turn is over the target is upright, and the pivot eases back at the same rate.
    Quaternion lean = isTiltLerp_ ? tiltAngle_ : Quaternion::identity();
    pivot->SetLocalRotation(Quaternion::Slerp(pivot->localRotation(), lean, dt * kLeanRate));
  }
}

void CyclePhysics::FixedUpdate() {
  if (!isMove_ || !rb_) return;
  rb_->AddForce(transform()->forward() * speed * engine::Time::fixedDeltaTime,
                engine::ForceMode::Acceleration);
}

void CyclePhysics::RightTurn() {
  if (isRotLerp_) return;
  RightTilt();
  // The heading is summed here and not read back from the transform, so that remainder is not
  // carried into the next turn: right, right, left gives 15.
  rotatVal_ += kTurnStep;
  rotatAngle_ = Quaternion::Euler(0, rotatVal_, 0);
  isRotLerp_ = true;
  EndTurnLater();
}

void CyclePhysics::LefttTurn() {
  if (isRotLerp_) return;
  LeftTilt();
  rotatVal_ -= kTurnStep;
  rotatAngle_ = Quaternion::Euler(0, rotatVal_, 0);
  isRotLerp_ = true;
  EndTurnLater();
}

void CyclePhysics::RightTilt() {
  tiltVal_ = -kLean;
  tiltAngle_ = Quaternion::Euler(0, 0, tiltVal_);
  isTiltLerp_ = true;
}

void CyclePhysics::LeftTilt() {
  if (isTiltLerp_) return;
  tiltVal_ = kLean;
  tiltAngle_ = Quaternion::Euler(0, 0, tiltVal_);
  isTiltLerp_ = true;
}

void CyclePhysics::EndTurnLater() {
  engine::Ref<CyclePhysics> self = this;
  Invoke(
      "EndTurn",
      [self] {
        if (!self) return;
        self->isRotLerp_ = false;
        self->isTiltLerp_ = false;
      },
      kTurnTime);
}
