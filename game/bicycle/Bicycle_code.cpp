#include "game/bicycle/Bicycle_code.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

using namespace engine;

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
    balance_.Settle();
    cycleRB_->interpolation = RigidbodyInterpolation::Interpolate;
  }

  frontBrakePower *= 30;
  LegsPower *= GameManager::Instance().currentGameMode == GameMode::Offroad ? 12 : 23;

  drive_.Start();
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

void Bicycle_code::Update() {
  // After the fixed steps of this frame: the physics has moved the bicycle.
  visuals_.Place();
}

void Bicycle_code::Step() {
  // 1-3. The wheels' ground probes; the parts the visuals move must be there.
  if (!coll_frontWheel || !coll_rearWheel) return;
  WheelCollider* front = coll_frontWheel.get();
  visuals_.Probe();
  if (!visuals_.PartsInPlace()) return;

  // 4. Drag: air resistance grows with speed; braked tyres scrub it off.
  if (!drive_.Drag()) return;
  // A riderless bicycle falls over.
  fall_.Step();

  // 5. Speed, or the slow backward roll of reverse.
  if (isReverseOn && bikeSpeed == 0) {
    if (cycleRB_) cycleRB_->SetVelocity(transform()->forward() * -2.0f);
  } else if (cycleRB_) {
    bikeSpeed = RoundSpeed(cycleRB_->velocity().magnitude());
  }

  // 6. The faster, the lower the front wheel's push point: less pitching.
  front->forceAppPointDistance = Mathf::Max(frontWheelAPD_ - bikeSpeed / 1000.0f, 0.001f);

  // 7-10. Pedalling, the drive mode and the brakes.
  if (!controlHub || !linkToStunt_) return;
  ControlHub& hub = *controlHub;
  bool stuntIsOn = linkToStunt_->stuntIsOn;
  if (!drive_.Pedal(hub, stuntIsOn)) return;
  if (!drive_.Mode(hub)) return;
  bool frontInAir = visuals_.frontWheelInAir();
  if (!drive_.FrontBrake(hub, frontInAir)) return;
  drive_.RearBrake(hub);

  // 11. Steering: less lock the faster we go.
  steering_.Steer(hub);

  // 12. The rider's weight shift.
  if (!balance_.Shift(hub)) return;
  balance_.AirControl(hub, stuntIsOn);

  // 13. Coasting, or braking with the front wheel in the air: nothing drives.
  drive_.Coast(hub, stuntIsOn, frontInAir);

  // 14-15. Let go of the weight shift once nothing holds it.
  balance_.LetGo(hub, stuntIsOn);
  // The rider's weight, high above the frame's.
  weight_.Step();

  // 16. Restart at the reset pose.
  if (hub.restartBike) Restart();
}

void Bicycle_code::Restart() {
  crashed = false;
  transform()->SetPositionAndRotation(resetPos, resetRotation);
  cycleRB_->SetConstraints(RigidbodyConstraints::FreezePositionX |
                           RigidbodyConstraints::FreezePositionZ);
  cycleRB_->SetVelocity(Vector3::zero());
  cycleRB_->SetAngularVelocity(Vector3::zero());
  bikeSpeed = 0;
  balance_.Reset();
  drive_.ReleaseTorques();
  balance_.Apply();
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
