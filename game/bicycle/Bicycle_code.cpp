#include "game/bicycle/Bicycle_code.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

using namespace engine;

namespace {

void PlayIfStopped(AudioSource* s) {
  if (s && !s->isPlaying()) s->Play();
}
void StopIfPlaying(AudioSource* s) {
  if (s && s->isPlaying()) s->Stop();
}
bool NearlyUpright(const Vector3& euler) {
  return euler.z < 45 || euler.z > 315;
}
bool NearlyLevel(const Vector3& euler) {
  return euler.x < 5 || euler.x > 355;
}

}  // namespace

Rigidbody* Bicycle_code::cycleRB() const {
  return cycleRB_;
}
PedalControls* Bicycle_code::linkToStunt() const {
  return linkToStunt_;
}

float Bicycle_code::RoundSpeed(float metresPerSecond) {
  // Float product first, as the speedometer has always shown it: 12.25 km/h
  // must read as the tie it looks like and go to 12.2.
  float tenths = std::fabs(metresPerSecond) * 3.6f * 10.0f;
  return Mathf::Round(tenths) * 0.1f;
}

void Bicycle_code::CycleSounds(bool isEnable) {
  for (AudioSource* s : {pedalingSound.get(), pedalingIdleSound.get()}) {
    if (!s) continue;
    if (isEnable)
      s->Play();
    else
      s->Stop();
  }
}

void Bicycle_code::Start() {
  cycleRB_ = GetComponent<Rigidbody>();
  rearPend_ = static_cast<bool>(rearPendulumn);
  if (coll_frontWheel) frontWheelAPD_ = coll_frontWheel->forceAppPointDistance;

  // Our own pedals first: with several bicycles in a scene a global search
  // would hand every bicycle the first one's crank.
  Transform* own = transform()->Find("bicycle_pedals");
  GameObject* pedals = own ? own->gameObject() : GameObject::Find("bicycle_pedals");
  pedals_ = pedals;
  if (pedals) linkToStunt_ = pedals->GetComponent<PedalControls>();

  if (cycleRB_ && CoM) {
    // Moving the centre of mass would recompute the inertia from the
    // colliders; the tuned inertia is what the stunts are balanced against.
    Vector3 inertia = cycleRB_->inertiaTensor();
    cycleRB_->SetCenterOfMass(CoM->localPosition());
    cycleRB_->SetInertiaTensor(inertia);
    cycleRB_->interpolation = RigidbodyInterpolation::Interpolate;
  }

  frontBrakePower *= 30;
  LegsPower *= GameManager::Instance().currentGameMode == GameMode::Offroad ? 12 : 23;

  if (coll_rearWheel)
    normalRearSuspSpring_ = static_cast<int>(coll_rearWheel->suspensionSpring.spring);
  if (coll_frontWheel)
    normalFrontSuspSpring_ = static_cast<int>(coll_frontWheel->suspensionSpring.spring);
  if (coll_frontWheel && coll_rearWheel)
    baseDistance_ = coll_frontWheel->transform()->localPosition().z -
                    coll_rearWheel->transform()->localPosition().z;

  if (coll_rearWheel) {
    if (meshRearWheel) {
      Vector3 p = meshRearWheel->transform()->localPosition();
      p.y += coll_rearWheel->suspensionDistance * -0.25f;
      meshRearWheel->transform()->SetLocalPosition(p);
    }
    Vector3 p = coll_rearWheel->transform()->localPosition();
    p.y += p.y / -20.0f;
    coll_rearWheel->transform()->SetLocalPosition(p);
  }

  resetPos = transform()->position();
  resetRotation = transform()->rotation();

  if (!SaveData::Instance().isSound) {
    for (AudioSource* s : {pedalingSound.get(), pedalingIdleSound.get(), collisionSound.get()})
      if (s) s->SetEnabled(false);
  }
}

void Bicycle_code::FixedUpdate() {
  Step();
}

void Bicycle_code::SetMarker(const Vector3& local) {
  CoM->SetLocalPosition(local);
}

void Bicycle_code::ApplyMarker() {
  cycleRB_->SetCenterOfMass(CoM->localPosition());
}

void Bicycle_code::SetAllTorques(float value) {
  for (WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()}) {
    w->motorTorque = value;
    w->brakeTorque = value;
  }
}

void Bicycle_code::RestoreRearSuspension() {
  coll_rearWheel->suspensionSpring.spring = static_cast<float>(normalRearSuspSpring_);
}

void Bicycle_code::RestoreFrontSuspension(float releaseValue) {
  if (forgeBlocked_) {
    coll_frontWheel->suspensionSpring.spring = releaseValue;
    forgeBlocked_ = false;
  }
  if (coll_frontWheel->suspensionSpring.spring < normalFrontSuspSpring_)
    coll_frontWheel->suspensionSpring.spring += 500;
}

void Bicycle_code::WheelVisuals(WheelCollider* wheel) {
  Transform* t = wheel->transform();
  if (t->childCount() == 0) return;
  Transform* mesh = t->GetChild(0);
  wheelCCenter_ = t->TransformPoint(wheel->center);

  bool hardTailRear = !rearPend_ && wheel->name() == "coll_rear_wheel";
  if (!hardTailRear) {
    // The wheel's own suspension ray (from its centre, down, suspension
    // distance plus radius) already found the ground this step: the mesh sits
    // a radius above the hit, or hangs at full travel when nothing was hit.
    // Casting the same ray again would only double the cost of every step.
    Vector3 pose;
    Quaternion turn;
    wheel->GetWorldPose(pose, turn);
    WheelHit ground;
    bool inAir = !wheel->GetGroundHit(ground);
    if (!inAir) {
      hit_.point = ground.point;
      hit_.normal = ground.normal;
      hit_.collider = ground.collider;
    }
    mesh->SetPosition(inAir ? wheelCCenter_ - t->up() * wheel->suspensionDistance : pose);
    if (wheel->name() == "coll_front_wheel") isFrontWheelInAir_ = inAir;
  }

  Vector3 e = mesh->localEulerAngles();
  mesh->SetLocalEulerAngles(Vector3(e.x, wheel->steerAngle - e.z, e.z));
  mesh->Rotate(Vector3(Time::deltaTime * wheel->rpm() / 60.0f * 360.0f, 0, 0));
}

void Bicycle_code::Step() {
  // 1. Wheels drawn where the suspension has them.
  if (!coll_frontWheel || !coll_rearWheel) return;
  WheelCollider* front = coll_frontWheel.get();
  WheelCollider* rear = coll_rearWheel.get();
  WheelVisuals(front);
  WheelVisuals(rear);

  // 2. Swing arm follows the rear wheel.
  if (rearPend_) {
    if (!rearPendulumn || !meshRearWheel) return;
    Vector3 e = rearPendulumn->localEulerAngles();
    float pitch = meshRearWheel->transform()->localPosition().y * 100.0f - 8.0f;
    rearPendulumn->SetLocalEulerAngles(Vector3(pitch, e.y, e.z));
  }

  // 3. Fork leg follows the front wheel.
  if (!suspensionFront_down || !meshFrontWheel) return;
  {
    Transform* leg = suspensionFront_down.get();
    Transform* wheelMesh = meshFrontWheel->transform();
    Vector3 lp = leg->localPosition();
    lp.y = wheelMesh->localPosition().y - 0.15f;
    leg->SetLocalPosition(lp);
    Vector3 wp = wheelMesh->localPosition();
    wp.z += (lp.y + 0.4f) / -5.0f;
    wheelMesh->SetLocalPosition(wp);
  }

  // 4. Drag: air resistance grows with speed; braking holds the bicycle hard.
  if (!crashed) {
    if (!controlHub || !cycleRB_ || !linkToStunt_) return;
    float v = cycleRB_->velocity().magnitude();
    // The brakes work through the tyres; what a tyre scrubs off beyond its
    // rolling grip is this drag, felt only while that tyre is on the ground.
    float scrub = 0;
    if (controlHub->Vertical < 0 && !isFrontWheelInAir_) scrub += frontBrakeDrag;
    if (controlHub->rearBrakeOn && rear->isGrounded()) scrub += rearBrakeDrag;
    cycleRB_->drag = v / 450.0f * airRes + scrub;
    cycleRB_->angularDrag = linkToStunt_->stuntIsOn ? v / 10.0f + 10.0f : v * 0.5f + 18.0f;
  } else {
    Fallen(front, rear);
  }

  // 5. Speed, or the slow backward roll of reverse.
  if (isReverseOn && bikeSpeed == 0) {
    if (cycleRB_) cycleRB_->SetVelocity(transform()->forward() * -2.0f);
  } else if (cycleRB_) {
    bikeSpeed = RoundSpeed(cycleRB_->velocity().magnitude());
  }

  // 6. The faster, the lower the front wheel's push point: less pitching.
  front->forceAppPointDistance = Mathf::Max(frontWheelAPD_ - bikeSpeed / 1000.0f, 0.001f);

  // 7. Pedalling.
  if (!controlHub || !linkToStunt_) return;
  ControlHub& hub = *controlHub;
  bool stuntIsOn = linkToStunt_->stuntIsOn;
  if (crashed || !(hub.Vertical > 0) || isReverseOn || stuntIsOn) {
    StopIfPlaying(pedalingSound.get());
    if (bikeSpeed > 10 && pedalingIdleSound && !pedalingIdleSound->isPlaying())
      pedalingIdleSound->Play();
    else if (pedalingIdleSound && pedalingIdleSound->isPlaying() && bikeSpeed < 5)
      pedalingIdleSound->Stop();
  } else {
    if (!pedalingSound || !pedalingIdleSound) return;
    PlayIfStopped(pedalingSound.get());
    StopIfPlaying(pedalingIdleSound.get());
    front->brakeTorque = 0;
    rear->motorTorque = LegsPower * hub.Vertical;
    if (!CoM) return;
    SetMarker(Vector3(CoM->localPosition().x, normalCoM, tmpMassShift_));
    if (!cycleRB_) return;
    ApplyMarker();
  }

  // 8. Drive mode: reverse, manual (wheelie) or plain.
  if (crashed) {
    RestoreRearSuspension();
  } else {
    if (isReverseOn) {
      rear->motorTorque = LegsPower * -0.5f + 200.0f;
      if (!CoM || !cycleRB_) return;
      SetMarker(Vector3(CoM->localPosition().x, normalCoM, tmpMassShift_));
      ApplyMarker();
    }
    if (hub.Vertical > 0.9f && !isReverseOn) {
      front->brakeTorque = 0;
      rear->motorTorque = LegsPower * 1.2f;
      if (!CoM || !cycleRB_) return;
      cycleRB_->angularDrag = 20;
      Vector3 m = CoM->localPosition();
      m.z = tmpMassShift_ - (baseDistance_ / -1.4f + 1.38f);
      float roll = transform()->localEulerAngles().z;
      float e = 0;
      if (roll < 70)
        e = Mathf::Min(roll / 30.0f, 0.5f);
      else if (roll > 290)
        e = Mathf::Min((360.0f - roll) / 30.0f, 0.5f);
      float s = bikeSpeed / 3.0f / 100.0f;
      m.y = -(baseDistance_ / -2.8f + 0.995f) - (s + e > 0.5f ? 0.5f : s);
      SetMarker(m);
      ApplyMarker();
      rear->suspensionSpring.spring = 200000;
    } else {
      RestoreRearSuspension();
    }
  }

  // 9. Front brake, only with the front wheel on the ground.
  if (!crashed && hub.Vertical < 0 && !isFrontWheelInAir_) {
    if (!CoM || !cycleRB_) return;
    front->brakeTorque = frontBrakePower * -hub.Vertical;
    rear->motorTorque = 0;
    Vector3 m = CoM->localPosition();
    if (bikeSpeed > 1) {
      m.y += frontBrakePower / 200000.0f + tmpMassShift_ / 50.0f - (hub.rearBrakeOn ? 0.0025f : 0);
      m.z += 0.0025f;
    } else if (Vector3 e = transform()->localEulerAngles(); NearlyUpright(e) && NearlyLevel(e)) {
      m.y = normalCoM;
    }
    if (m.y >= -0.2f) m.y = -0.2f;
    float pitchOver = cycleRB_->mass() / 500.0f + 0.2f;
    if (m.z >= pitchOver) m.y = pitchOver;
    SetMarker(m);
    ApplyMarker();
    forgeBlocked_ = true;
  } else {
    RestoreFrontSuspension(0);
  }

  // 10. Rear brake: skids at speed, reverses at a standstill.
  if (crashed || !hub.rearBrakeOn || !CoM) {
    isReverseOn = false;
    rear->brakeTorque = crashed ? frontBrakePower : 0;
    stiffPowerGain_ = Mathf::Max(0.0f, stiffPowerGain_ - 0.05f);
    front->sidewaysFriction.stiffness = 1 - stiffPowerGain_;
    rear->sidewaysFriction.stiffness = 1 - stiffPowerGain_;
  } else if (bikeSpeed < 1) {
    isReverseOn = true;
  } else {
    rear->brakeTorque = frontBrakePower * 0.5f;
    Vector3 m = CoM->localPosition();
    float pitch = transform()->localEulerAngles().x;
    if (pitch > 180 && pitch < 350) m.z = tmpMassShift_;
    front->forceAppPointDistance = 0.25f;
    stiffPowerGain_ =
        Mathf::Min(stiffPowerGain_ + 0.025f - bikeSpeed / 10000.0f, 0.9f - bikeSpeed / 300.0f);
    m.z = Mathf::Min(m.z + 0.05f, 0.5f);
    rear->sidewaysFriction.stiffness = 0.9f - stiffPowerGain_;
    // Left for the next apply: a skid should not jerk the frame on its own.
    SetMarker(m);
  }

  // 11. Steering: less lock the faster we go.
  tempMaxWheelAngle_ = wheelbarRestrictCurve.Evaluate(bikeSpeed);
  front->steerAngle = (!crashed && hub.Horizontal != 0) ? hub.Horizontal * tempMaxWheelAngle_ : 0;
  if (steeringWheel) {
    Quaternion q = front->transform()->rotation();
    steeringWheel->SetRotation(q * Quaternion::Euler(0, front->steerAngle, q.z));
  }

  // 12. The rider's weight shift.
  if (!CoM || !cycleRB_) return;
  for (int pass = 0; pass < 2; ++pass) {
    bool act = pass == 0 ? hub.VerticalMassShift > 0 : hub.VerticalMassShift < 0;
    if (!act) continue;
    tmpMassShift_ = hub.VerticalMassShift / 12.5f;
    Vector3 m = CoM->localPosition();
    m.z = tmpMassShift_;
    SetMarker(m);
    ApplyMarker();
  }
  for (int pass = 0; pass < 2; ++pass) {
    bool act = pass == 0 ? hub.HorizontalMassShift < 0 : hub.HorizontalMassShift > 0;
    if (!act) continue;
    Vector3 m = CoM->localPosition();
    m.x = hub.HorizontalMassShift / 40.0f;
    SetMarker(m);
    ApplyMarker();
  }

  // 13. Coasting, or braking with the front wheel in the air: nothing drives.
  if ((!crashed && hub.Vertical == 0 && !hub.rearBrakeOn && !stuntIsOn) ||
      (hub.Vertical < 0 && isFrontWheelInAir_)) {
    SetMarker(Vector3(CoM->localPosition().x, normalCoM, tmpMassShift_));
    SetAllTorques(0);
    ApplyMarker();
  }

  // 14-15. Let go of the weight shift once nothing holds it.
  if (hub.VerticalMassShift == 0 && hub.Vertical >= 0 && hub.Vertical <= 0.9f && !hub.rearBrakeOn &&
      !stuntIsOn) {
    Vector3 m = CoM->localPosition();
    m.z = 0;
    SetMarker(m);
    tmpMassShift_ = 0;
  }
  if (hub.HorizontalMassShift == 0 && hub.Vertical <= 0 && !hub.rearBrakeOn) {
    Vector3 m = CoM->localPosition();
    m.x = 0;
    SetMarker(m);
  }

  // 16. Restart at the reset pose.
  if (hub.restartBike) Restart();
}

bool Bicycle_code::LyingOnSomething() const {
  // Lying down, the wheels' rays point along the ground: look below the frame.
  Vector3 from = transform()->position() + Vector3::up() * 0.5f;
  for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::down(), 1.2f))
    if (hit.collider && !hit.collider->isTrigger &&
        !hit.collider->transform()->IsChildOf(transform()))
      return true;
  return false;
}

void Bicycle_code::Fallen(WheelCollider* front, WheelCollider* rear) {
  // Nobody is left to pedal, and a bicycle on the ground scrapes to a halt
  // within a few metres; in the air it only meets the air.
  front->motorTorque = 0;
  rear->motorTorque = 0;
  front->brakeTorque = frontBrakePower;
  if (!cycleRB_) return;
  bool onGround = front->isGrounded() || rear->isGrounded() || LyingOnSomething();
  cycleRB_->drag = onGround ? fallenDrag : cycleRB_->velocity().magnitude() / 450.0f * airRes;
}

void Bicycle_code::Restart() {
  crashed = false;
  transform()->SetPositionAndRotation(resetPos, resetRotation);
  cycleRB_->SetConstraints(RigidbodyConstraints::FreezePositionX |
                           RigidbodyConstraints::FreezePositionZ);
  cycleRB_->SetVelocity(Vector3::zero());
  cycleRB_->SetAngularVelocity(Vector3::zero());
  bikeSpeed = 0;
  SetMarker(Vector3(0, normalCoM, 0));
  SetAllTorques(0);
  ApplyMarker();
  controlHub->Clear();
  // A restart while an earlier one still holds the bicycle starts the half
  // second afresh; the earlier timer would let go too soon.
  StopRoutine("ResetRigidbody");
  StartRoutine(ResetRigidbody(), "ResetRigidbody");
}

Routine Bicycle_code::ResetRigidbody() {
  co_await RealSeconds(0.5);
  if (cycleRB_) cycleRB_->SetConstraints(RigidbodyConstraints::None);
}
