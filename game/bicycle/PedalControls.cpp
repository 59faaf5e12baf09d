#include "game/bicycle/PedalControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/biker_logic_mecanim.h"

using namespace engine;

Rigidbody* PedalControls::cycleRB() const {
  return cycleRB_;
}

void PedalControls::Start() {
  if (stuntBike) cycleRB_ = stuntBike->GetComponent<Rigidbody>();
}

void PedalControls::Update() {
  // Started here, the stunt's first push waits for the next physics step, and
  // its later ones follow in steps: the same ride at any frame rate.
  if (Input::GetKeyDown(KeyCode::Space)) StartRoutine(StuntBunnyHope(), "StuntBunnyHope");
  if (Input::GetKeyDown(KeyCode::N)) StartRoutine(StuntBackFlip360(), "StuntBackFlip360");
  if (Input::GetKeyDown(KeyCode::M)) StartRoutine(StuntTurnLeft180(), "StuntTurnLeft180");
  if (Input::GetKeyDown(KeyCode::B)) StartRoutine(StuntBunnyShiftRight(), "StuntBunnyShiftRight");
  if (Input::GetKeyDown(KeyCode::Slash))
    StartRoutine(StuntHoldForOneSecond(), "StuntHoldForOneSecond");
  if (Input::GetKeyDown(KeyCode::Alpha2)) StuntManual();
}

float PedalControls::BikeSpeed() const {
  return linkToBike ? linkToBike->bikeSpeed : 0.0f;
}

// The pedals hang on the crank, so they turn back by the same angle and stay level.
void PedalControls::TurnCrank(float degrees) {
  Transform* crank = transform();
  crank->SetRotation(crank->rotation() * Quaternion::Euler(degrees, 0, 0));
  for (GameObject* pedal : {pedalLeft.get(), pedalRight.get()}) {
    if (!pedal) continue;
    Transform* t = pedal->transform();
    t->SetRotation(t->rotation() * Quaternion::Euler(-degrees, 0, 0));
  }
}

void PedalControls::CrankMomentum() {
  float s = BikeSpeed();
  if (energy > 0) {
    // The spin the rider put in runs down; at low speed it can wind back.
    float k = 10 - energy;
    TurnCrank((s - k) * 0.25f);
    energy = Mathf::Max(energy - 0.1f, 0.0f);
  } else if (linkToBike && linkToBike->isReverseOn) {
    TurnCrank(s * -0.25f);
  }
}

void PedalControls::FixedUpdate() {
  if (!controlHub) return;
  const ControlHub& hub = *controlHub;
  if (hub.Vertical > 0 && !inStunt) {
    TurnCrank(BikeSpeed() * 0.25f);
    if (energy < 10) energy += 0.01f;
    if (CoM) {
      Vector3 m = CoM->localPosition();
      if (veloMan && std::fabs(m.x) < 0.1f) {
        Vector3 e = veloMan->localEulerAngles();
        veloMan->SetLocalEulerAngles(Vector3(e.x, e.y, m.x * 200.0f));
      }
      // The rider's weight rocks from pedal to pedal with the crank.
      m.x = std::fabs(transform()->localRotation().x) / 25.0f - 0.02f;
      CoM->SetLocalPosition(m);
    }
  } else {
    CrankMomentum();
  }
  if (veloMan) {
    Vector3 p = veloMan->localPosition();
    p.x = hub.Horizontal / 10.0f;
    veloMan->SetLocalPosition(p);
  }
}

Routine PedalControls::StepUntil(double* clock, double until, bool realTime) {
  while (*clock < until - 1e-6) {
    co_await NextFixedStep();
    // In slow motion a step covers more real time than game time.
    *clock +=
        realTime ? Time::fixedDeltaTime / Mathf::Max(Time::timeScale, 1e-3f) : Time::fixedDeltaTime;
  }
}

void PedalControls::BackFlip() {
  StartRoutine(StuntBackFlip360(), "StuntBackFlip360");
}

void PedalControls::StuntManual() {
  if (linkToRider) linkToRider->PlayA("manual");
}

Routine PedalControls::StuntBunnyHope() {
  double clock = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("bannyhope");
  if (!cycleRB_) co_return;
  cycleRB_->AddForce(Vector3::up() * 40000.0f);
  co_await StepUntil(&clock, 0.1, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddTorque(transform()->right() * -14000.0f);
  co_await StepUntil(&clock, 0.3, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddTorque(transform()->right() * 20000.0f);
}

Routine PedalControls::StuntBackFlip360() {
  stuntForce = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("backflip360");
  stuntIsOn = inStunt = true;
  if (CoM) {
    Vector3 m = CoM->localPosition();
    m.y = 0;
    CoM->SetLocalPosition(m);
  }
  if (stuntBike) {
    Vector3 e = stuntBike->localEulerAngles();
    stuntBike->SetLocalEulerAngles(Vector3(e.x, e.y, 0));
  }
  // Real-time waits: the flip keeps its pace when the track slows the game down.
  double clock = 0;
  for (int i = 0; i < 37; ++i) {
    stuntForce = -2500;
    if (!cycleRB_) co_return;
    cycleRB_->AddTorque(transform()->right() * stuntForce);
    co_await StepUntil(&clock, (i + 1) * 0.05, true);
  }
  co_await StepUntil(&clock, 37 * 0.05 + 1.0, true);
  stuntIsOn = inStunt = false;
}

Routine PedalControls::StuntTurnLeft180() {
  stuntForce = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("rightflip180");
  stuntIsOn = inStunt = true;
  if (CoM) {
    Vector3 m = CoM->localPosition();
    m.y = 0;
    CoM->SetLocalPosition(m);
  }
  double clock = 0;
  for (int i = 0; i < 50; ++i) {
    stuntForce = 500;
    if (!cycleRB_) co_return;
    cycleRB_->AddTorque(Vector3::up() * 500.0f);
    co_await StepUntil(&clock, (i + 1) * 0.01, false);
  }
  co_await StepUntil(&clock, 50 * 0.01 + 0.5, false);
  stuntIsOn = inStunt = false;
}

Routine PedalControls::StuntBunnyShiftRight() {
  double clock = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("bannyhope");
  if (!cycleRB_) co_return;
  cycleRB_->AddForce(Vector3::up() * 45000.0f);
  co_await StepUntil(&clock, 0.1, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::right() * -4000.0f);
  co_await StepUntil(&clock, 0.2, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::up() * 1000.0f);
  co_await StepUntil(&clock, 0.3, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeForce(Vector3::right() * 24000.0f);
  co_await StepUntil(&clock, 0.5, false);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::up() * -3000.0f);
}

Routine PedalControls::StuntHoldForOneSecond() {
  double clock = 0;
  stuntIsOn = true;
  co_await StepUntil(&clock, 0.5, false);
  // A flip that started meanwhile owns the flag now.
  if (!inStunt) stuntIsOn = false;
}
