/*
 * Turns the rider's controls into wheel torques, drag, tyre grip and suspension stiffness, one
 * method per concern. Methods that return bool give false when a part they need is missing and
 * true when they finish, even if there was nothing to do. They share state across steps: RearBrake
 * sets the reverse flag that Pedal and Mode obey, Pedal drains or refills the sprint reserve that
 * LegsTorque reads, and FrontBrake leaves a mark that softens the fork on release. Start must run
 * before Mode or the suspension helpers, which restore the springs it saved.
 */
#include "game/bicycle/BicycleDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"

using namespace engine;

namespace {

void PlayIfStopped(AudioSource* s) {
  if (s && !s->isPlaying()) s->Play();
}
void StopIfPlaying(AudioSource* s) {
  if (s && s->isPlaying()) s->Stop();
}

}  // namespace

void BicycleDrive::Start() {
  // Saved as whole numbers, so a fraction in the tuned spring is lost when it is restored. Saving
  // after Mode has stiffened the spring would make 200000 the normal value.
  if (WheelCollider* rear = bike_.coll_rearWheel.get())
    normalRearSuspSpring_ = static_cast<int>(rear->suspensionSpring.spring);
  if (WheelCollider* front = bike_.coll_frontWheel.get())
    normalFrontSuspSpring_ = static_cast<int>(front->suspensionSpring.spring);
}

bool BicycleDrive::Drag() {
  // A crash takes over drag completely, and is handled before the control hub is needed.
  if (bike_.crashed) {
    Fallen();
    return true;
  }
  Rigidbody* body = bike_.cycleRB();
  ControlHub* hub = bike_.controlHub.get();
  if (!hub || !body || !bike_.linkToStunt()) return false;
  float v = body->velocity().magnitude();
  // The brakes work through the tyres; what a tyre scrubs off beyond its
  // rolling grip is this drag, felt only while that tyre is on the ground.
  float scrub = 0;
  if (hub->Vertical < 0 && !bike_.isFrontWheelInAir()) scrub += bike_.frontBrakeDrag;
  if (hub->rearBrakeOn && bike_.coll_rearWheel->isGrounded()) scrub += bike_.rearBrakeDrag;
  // Assigned afresh on each call, so scrub does not pile up. At 9 m/s with airRes 5 the air's
  // share is 0.1.
  body->drag = v / 450.0f * bike_.airRes + scrub;
  body->angularDrag = bike_.linkToStunt()->stuntIsOn ? v / 10.0f + 10.0f : v * 0.5f + 18.0f;
  return true;
}

bool BicycleDrive::LyingOnSomething() const {
  // Lying down, the wheels' rays point along the ground: look below the frame.
  Transform* t = bike_.transform();
  // Starts half a unit above the bicycle's position and reaches 0.7 below it. All hits are looked
  // at because the ray can meet the bicycle's own colliders first; those and triggers don't count
  // as ground.
  Vector3 from = t->position() + Vector3::up() * 0.5f;
  for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::down(), 1.2f))
    if (hit.collider && !hit.collider->isTrigger && !hit.collider->transform()->IsChildOf(t))
      return true;
  return false;
}

void BicycleDrive::Fallen() {
  // Nobody is left to pedal, and a bicycle on the ground scrapes to a halt
  // within a few metres; in the air it only meets the air.
  WheelCollider* front = bike_.coll_frontWheel.get();
  WheelCollider* rear = bike_.coll_rearWheel.get();
  front->motorTorque = 0;
  rear->motorTorque = 0;
  front->brakeTorque = bike_.frontBrakePower;
  Rigidbody* body = bike_.cycleRB();
  if (!body) return;
  bool onGround = front->isGrounded() || rear->isGrounded() || LyingOnSomething();
  body->drag = onGround ? bike_.fallenDrag : body->velocity().magnitude() / 450.0f * bike_.airRes;
}

bool BicycleDrive::Pedal(const ControlHub& hub, bool stuntIsOn) {
  Bicycle_code& b = bike_;
  // With sprintSeconds at 10, an empty reserve takes 30 seconds of rest to fill.
  if (b.crashed || !(hub.Vertical > 0) || b.isReverseOn || stuntIsOn) {
    // Resting legs get their sprint back, three times slower than they spent it.
    if (b.sprintSeconds > 0)
      sprint_ = Mathf::Min(1.0f, sprint_ + Time::fixedDeltaTime / (3 * b.sprintSeconds));
    StopIfPlaying(b.pedalingSound.get());
    AudioSource* idle = b.pedalingIdleSound.get();
    // Starting above 10 and stopping below 5 leaves a gap in which the sound keeps its state, so
    // it doesn't flicker around one threshold.
    if (b.bikeSpeed > 10 && idle && !idle->isPlaying())
      idle->Play();
    else if (idle && idle->isPlaying() && b.bikeSpeed < 5)
      idle->Stop();
    return true;
  }
  // Both sounds are required before any torque is set.
  if (!b.pedalingSound || !b.pedalingIdleSound) return false;
  PlayIfStopped(b.pedalingSound.get());
  StopIfPlaying(b.pedalingIdleSound.get());
  b.coll_frontWheel->brakeTorque = 0;
  b.coll_rearWheel->motorTorque = LegsTorque(hub.Vertical);
  SpendSprint(hub.Vertical);
  if (!b.CoM) return false;
  b.balance_.Rest();
  if (!b.cycleRB()) return false;
  b.balance_.Apply();
  return true;
}

float BicycleDrive::LegsTorque(float effort) const {
  const Bicycle_code& b = bike_;
  Rigidbody* body = b.cycleRB();
  WheelCollider* rear = b.coll_rearWheel.get();
  // Without a held power, a body or a rear wheel, the legs are a plain torque proportional to
  // effort.
  if (!body || !rear || effort <= 0 || b.heldWatts <= 0) return b.LegsPower * effort;
  // A sprint figure below the held one is raised to it, so a full reserve cannot weaken the rider.
  float sprint = Mathf::Max(b.sprintWatts, b.heldWatts);
  float watts = b.heldWatts + (sprint - b.heldWatts) * sprint_;
  float scale = b.riderMass > 0 ? body->mass() / b.riderMass : 1;
  // Force is power over speed; in the low gears of a climb or a start the
  // legs' torque limits instead.
  float speed = Mathf::Max(body->velocity().magnitude(), 1.0f);
  // Held 200 W, sprint 600 W and half a reserve give 400 W; a mass scale of 1.25 makes it 500 W,
  // which at 10 m/s is 50 N, or 17.5 Nm on a 0.35 m wheel. The floor of 1 m/s on speed avoids
  // dividing by zero at a standstill.
  float byPower = watts * scale / speed * rear->radius;
  return Mathf::Min(b.LegsPower, byPower) * effort;
}

void BicycleDrive::SpendSprint(float effort) {
  // Once a step, however many drives ask for the legs' torque in it.
  if (bike_.heldWatts <= 0 || bike_.sprintSeconds <= 0) return;
  // Full effort empties the reserve in sprintSeconds, half effort in twice that. Effort is capped
  // at 1 here, though LegsTorque accepts more.
  sprint_ = Mathf::Max(
      0.0f, sprint_ - Mathf::Min(effort, 1.0f) * Time::fixedDeltaTime / bike_.sprintSeconds);
}

bool BicycleDrive::Mode(const ControlHub& hub) {
  Bicycle_code& b = bike_;
  WheelCollider* rear = b.coll_rearWheel.get();
  if (b.crashed) {
    RestoreRearSuspension();
    return true;
  }
  if (b.isReverseOn) {
    // The torque is negative only when LegsPower is above 400: 1000 gives -300.
    rear->motorTorque = b.LegsPower * -0.5f + 200.0f;
    if (!b.CoM || !b.cycleRB()) return false;
    b.balance_.Rest();
    b.balance_.Apply();
  }
  // The manual asks for 1.2 times the effort and stiffens the rear spring; once the input drops to
  // 0.9 or less, the other branch puts the spring back.
  if (hub.Vertical > 0.9f && !b.isReverseOn) {
    b.coll_frontWheel->brakeTorque = 0;
    rear->motorTorque = LegsTorque(1.2f);
    if (!b.CoM || !b.cycleRB()) return false;
    b.cycleRB()->angularDrag = 20;
    b.balance_.Manual();
    rear->suspensionSpring.spring = 200000;
  } else {
    RestoreRearSuspension();
  }
  return true;
}

bool BicycleDrive::FrontBrake(const ControlHub& hub, bool frontInAir) {
  Bicycle_code& b = bike_;
  if (b.crashed || !(hub.Vertical < 0) || frontInAir) {
    RestoreFrontSuspension(0);
    return true;
  }
  if (!b.CoM || !b.cycleRB()) return false;
  // Vertical is negative here, so the minus makes a positive torque: -0.5 brakes at half power.
  b.coll_frontWheel->brakeTorque = b.frontBrakePower * -hub.Vertical;
  b.coll_rearWheel->motorTorque = 0;
  b.balance_.FrontBrake(hub.rearBrakeOn);
  forgeBlocked_ = true;
  return true;
}

void BicycleDrive::RearBrake(const ControlHub& hub) {
  Bicycle_code& b = bike_;
  WheelCollider* front = b.coll_frontWheel.get();
  WheelCollider* rear = b.coll_rearWheel.get();
  // On release the lost grip returns by 0.05 a call, on both tyres: a gain of 0.8 takes 16 calls
  // to fade. After a crash the rear wheel stays braked.
  if (b.crashed || !hub.rearBrakeOn || !b.CoM) {
    b.isReverseOn = false;
    rear->brakeTorque = b.crashed ? b.frontBrakePower : 0;
    stiffPowerGain_ = Mathf::Max(0.0f, stiffPowerGain_ - 0.05f);
    front->sidewaysFriction.stiffness = 1 - stiffPowerGain_;
    rear->sidewaysFriction.stiffness = 1 - stiffPowerGain_;
  } else if (b.bikeSpeed < 1) {
    // Holding the brake when nearly stopped switches to reverse, which lasts until the brake is
    // released.
    b.isReverseOn = true;
  } else {
    rear->brakeTorque = b.frontBrakePower * 0.5f;
    front->forceAppPointDistance = 0.25f;
    // Faster riding builds the skid more slowly and caps it lower. At speed 30 the gain grows by
    // 0.022 a call up to 0.8, which leaves the rear tyre a stiffness of 0.1.
    stiffPowerGain_ =
        Mathf::Min(stiffPowerGain_ + 0.025f - b.bikeSpeed / 10000.0f, 0.9f - b.bikeSpeed / 300.0f);
    rear->sidewaysFriction.stiffness = 0.9f - stiffPowerGain_;
    b.balance_.RearSkid();
  }
}

void BicycleDrive::Coast(const ControlHub& hub, bool stuntIsOn, bool frontInAir) {
  // The second case is a front brake pulled with that wheel in the air: FrontBrake skips it, so
  // the torques are released here.
  if ((!bike_.crashed && hub.Vertical == 0 && !hub.rearBrakeOn && !stuntIsOn) ||
      (hub.Vertical < 0 && frontInAir)) {
    bike_.balance_.Rest();
    ReleaseTorques();
    bike_.balance_.Apply();
  }
}

void BicycleDrive::ReleaseTorques() {
  for (WheelCollider* w : {bike_.coll_frontWheel.get(), bike_.coll_rearWheel.get()}) {
    w->motorTorque = 0;
    w->brakeTorque = 0;
  }
}

void BicycleDrive::RestoreRearSuspension() {
  bike_.coll_rearWheel->suspensionSpring.spring = static_cast<float>(normalRearSuspSpring_);
}

void BicycleDrive::RestoreFrontSuspension(float releaseValue) {
  WheelCollider* front = bike_.coll_frontWheel.get();
  // Only the first call after braking drops the spring to releaseValue; clearing the mark lets it
  // recover from there.
  if (forgeBlocked_) {
    front->suspensionSpring.spring = releaseValue;
    forgeBlocked_ = false;
  }
  // Recovers by 500 a call: from 0, a normal spring of 10000 is back after 20 calls.
  if (front->suspensionSpring.spring < normalFrontSuspSpring_)
    front->suspensionSpring.spring += 500;
}
