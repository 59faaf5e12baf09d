/*
 * Makes the visible wheels, swing arm, fork and handlebar follow the physics wheels. Probe records
 * ground contact, while Place moves the meshes and then the parts whose pose is derived from them.
 * Nothing here changes the colliders.
 */
#include "game/bicycle/BicycleWheelVisuals.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"

using namespace engine;

// The front wheel always counts as sprung; the rear one only does on a bicycle with a rear
// pendulum.
bool BicycleWheelVisuals::Sprung(const WheelCollider* wheel) const {
  return bike_.rearPend_ || wheel != bike_.coll_rearWheel.get();
}

void BicycleWheelVisuals::Probe() {
  for (WheelCollider* wheel : {bike_.coll_frontWheel.get(), bike_.coll_rearWheel.get()}) {
    if (!wheel || wheel->transform()->childCount() == 0 || !Sprung(wheel)) continue;
    WheelHit ground;
    bool inAir = !wheel->GetGroundHit(ground);
    // hit_ is shared by both wheels: the rear is probed last, so its contact replaces the front's,
    // and with no contact the old values stay.
    if (!inAir) {
      hit_.point = ground.point;
      hit_.normal = ground.normal;
      hit_.collider = ground.collider;
    }
    if (wheel == bike_.coll_frontWheel.get()) frontWheelInAir_ = inAir;
  }
}

bool BicycleWheelVisuals::PartsInPlace() const {
  // The rear parts are required only when there is a rear pendulum, so a bicycle without one still
  // gets its fork placed.
  if (bike_.rearPend_ && (!bike_.rearPendulumn || !bike_.meshRearWheel)) return false;
  return bike_.suspensionFront_down && bike_.meshFrontWheel;
}

void BicycleWheelVisuals::Place() {
  if (!bike_.coll_frontWheel || !bike_.coll_rearWheel) return;
  // Wheels go first because the swing arm and fork read wheel mesh heights; placed earlier, they
  // would follow the previous pose.
  PlaceWheel(bike_.coll_frontWheel.get());
  PlaceWheel(bike_.coll_rearWheel.get());
  if (!PartsInPlace()) return;
  if (bike_.rearPend_) PlaceSwingArm();
  PlaceFork();
  PlaceHandlebar();
}

void BicycleWheelVisuals::PlaceWheel(WheelCollider* wheel) {
  Transform* t = wheel->transform();
  // The visible wheel is the collider's first child, so a collider with no children has nothing to
  // place.
  if (t->childCount() == 0) return;
  Transform* mesh = t->GetChild(0);
  wheelCCenter_ = t->TransformPoint(wheel->center);
  if (Sprung(wheel)) {
    // A radius above where the suspension ray met the ground, or hanging at
    // full travel when it met nothing.
    Vector3 pose;
    Quaternion turn;
    // Only the position is used from this pose; the mesh's rotation is worked out below from
    // steering and wheel speed.
    wheel->GetWorldPose(pose, turn);
    mesh->SetPosition(wheel->isGrounded() ? pose
                                          : wheelCCenter_ - t->up() * wheel->suspensionDistance);
  }
  Vector3 e = mesh->localEulerAngles();
  mesh->SetLocalEulerAngles(Vector3(e.x, wheel->steerAngle - e.z, e.z));
  // Turns per minute become degrees for this frame: 60 rpm over 0.02 s is 7.2 degrees, added to
  // the angle the mesh already has.
  mesh->Rotate(Vector3(Time::deltaTime * wheel->rpm() / 60.0f * 360.0f, 0, 0));
}

void BicycleWheelVisuals::PlaceSwingArm() {
  Transform* arm = bike_.rearPendulumn.get();
  Vector3 e = arm->localEulerAngles();
  // The arm is level at a mesh height of 0.08, and each further 0.01 adds one degree: 0.1 gives 2.
  float pitch = bike_.meshRearWheel->transform()->localPosition().y * 100.0f - 8.0f;
  arm->SetLocalEulerAngles(Vector3(pitch, e.y, e.z));
}

void BicycleWheelVisuals::PlaceFork() {
  Transform* leg = bike_.suspensionFront_down.get();
  Transform* wheelMesh = bike_.meshFrontWheel->transform();
  Vector3 lp = leg->localPosition();
  lp.y = wheelMesh->localPosition().y - 0.15f;
  leg->SetLocalPosition(lp);
  Vector3 wp = wheelMesh->localPosition();
  // A wheel height of -0.15 puts the leg at -0.3 and moves the wheel by 0.1 / -5 = -0.02 in z. The
  // offset is added to the current z, so the mesh must be placed afresh before each call or it
  // would drift.
  wp.z += (lp.y + 0.4f) / -5.0f;
  wheelMesh->SetLocalPosition(wp);
}

void BicycleWheelVisuals::PlaceHandlebar() {
  if (!bike_.steeringWheel) return;
  WheelCollider* front = bike_.coll_frontWheel.get();
  Quaternion q = front->transform()->rotation();
  // The steer angle is added on top of the collider's own rotation, so the bar follows both the
  // frame's lean and the steering.
  bike_.steeringWheel->SetRotation(q * Quaternion::Euler(0, front->steerAngle, q.z));
}
