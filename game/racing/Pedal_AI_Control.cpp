/*
 * Animates an opponent's crank and performs its stunts by pushing a rigid body. FixedUpdate turns
 * the crank and sways the weight marker while the driver reports forward speed and inStunt is
 * down; key presses in Update start the stunts. The two flips raise inStunt, so the sway leaves
 * the marker alone while they run. Stunts that push play the rider's animation first and need the
 * body that Start takes from stuntBike.
 */
#include "game/racing/Pedal_AI_Control.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/Biker_AI_Mecanim.h"
#include "game/racing/kit/RaceAIDriver.h"

using namespace engine;

Rigidbody* Pedal_AI_Control::cycleRB() const {
  return cycleRB_;
}

void Pedal_AI_Control::Start() {
  if (stuntBike) cycleRB_ = stuntBike->GetComponent<Rigidbody>();
}

// Every opponent answers the stunt keys, together with the player.
void Pedal_AI_Control::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) StartRoutine(StuntBunnyHope(), "StuntBunnyHope");
  if (Input::GetKeyDown(KeyCode::N)) StartRoutine(StuntBackFlip360(), "StuntBackFlip360");
  if (Input::GetKeyDown(KeyCode::M)) StartRoutine(StuntTurnLeft180(), "StuntTurnLeft180");
  if (Input::GetKeyDown(KeyCode::B)) StartRoutine(StuntBunnyShiftRight(), "StuntBunnyShiftRight");
  if (Input::GetKeyDown(KeyCode::Slash))
    StartRoutine(StuntHoldForOneSecond(), "StuntHoldForOneSecond");
  if (Input::GetKeyDown(KeyCode::Alpha2)) StuntManual();
}

// Turns the crank about its own x axis and each pedal back by the same angle, so pedals carried
// round by the crank do not spin with it.
void Pedal_AI_Control::TurnCrank(float degrees) {
  Transform* crank = transform();
  crank->SetRotation(crank->rotation() * Quaternion::Euler(degrees, 0, 0));
  for (GameObject* pedal : {pedalLeft.get(), pedalRight.get()}) {
    if (!pedal) continue;
    Transform* t = pedal->transform();
    t->SetRotation(t->rotation() * Quaternion::Euler(-degrees, 0, 0));
  }
}

void Pedal_AI_Control::FixedUpdate() {
  if (!linkToBike) return;
  float c = linkToBike->currentSpeed();
  if (c > 0 && !inStunt) {
    TurnCrank(c * 0.25f);
    // Builds at a tenth of the rate it drains below: 0 to 10 takes about 1000 physics steps, the
    // way back about 100.
    if (energy < 10) energy += 0.01f;
    if (CoM) {
      Vector3 m = CoM->localPosition();
      // The tilt uses the marker's offset from before this step's update, at 200 degrees per unit:
      // 0.02 gives 4 degrees. An offset of 0.1 or more leaves the tilt as it was.
      if (veloMan && std::fabs(m.x) < 0.1f) {
        Vector3 e = veloMan->localEulerAngles();
        veloMan->SetLocalEulerAngles(Vector3(e.x, e.y, m.x * 200.0f));
      }
      // The x part of a unit quaternion lies between -1 and 1, so the offset runs from -0.02 to
      // 0.02.
      m.x = std::fabs(transform()->localRotation().x) / 25.0f - 0.02f;
      CoM->SetLocalPosition(m);
    }
  } else if (energy > 0) {
    float k = 10 - energy;
    TurnCrank((c - k) * 0.25f);
    energy -= 0.1f;
  }
}

void Pedal_AI_Control::BackFlip() {
  StartRoutine(StuntBackFlip360(), "StuntBackFlip360");
}

void Pedal_AI_Control::StuntManual() {
  if (linkToRider) linkToRider->PlayA("manual");
}

void Pedal_AI_Control::FlattenMarker() {
  if (!CoM) return;
  Vector3 m = CoM->localPosition();
  m.y = 0;
  CoM->SetLocalPosition(m);
}

Routine Pedal_AI_Control::StuntBunnyHope() {
  if (!linkToRider) co_return;
  linkToRider->PlayA("bannyhope");
  if (!cycleRB_) co_return;
  cycleRB_->AddForce(Vector3::up() * 40000.0f);
  co_await Seconds(0.1);
  // The body is tested again after each wait, since it may be gone by then.
  if (!cycleRB_) co_return;
  cycleRB_->AddTorque(transform()->right() * -14000.0f);
  co_await Seconds(0.2);
  if (!cycleRB_) co_return;
  cycleRB_->AddTorque(transform()->right() * 20000.0f);
}

Routine Pedal_AI_Control::StuntBackFlip360() {
  stuntForce = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("backflip360");
  stuntIsOn = inStunt = true;
  FlattenMarker();
  if (stuntBike) {
    Vector3 e = stuntBike->localEulerAngles();
    stuntBike->SetLocalEulerAngles(Vector3(e.x, e.y, 0));
  }
  // 37 pushes 0.05 s apart take about 1.85 s, and the flags stay up 1 s more.
  for (int i = 0; i < 37; ++i) {
    stuntForce = -2500;
    if (!cycleRB_) co_return;
    cycleRB_->AddTorque(transform()->right() * stuntForce);
    co_await RealSeconds(0.05);
  }
  co_await RealSeconds(1.0);
  stuntIsOn = inStunt = false;
}

Routine Pedal_AI_Control::StuntTurnLeft180() {
  stuntForce = 0;
  if (!linkToRider) co_return;
  linkToRider->PlayA("rightflip180");
  stuntIsOn = inStunt = true;
  FlattenMarker();
  for (int i = 0; i < 50; ++i) {
    stuntForce = 500;
    if (!cycleRB_) co_return;
    // World up, not the bicycle's own, so the turn is about the vertical even when the frame
    // leans.
    cycleRB_->AddTorque(Vector3::up() * 500.0f);
    co_await Seconds(0.01);
  }
  co_await Seconds(0.5);
  stuntIsOn = inStunt = false;
}

Routine Pedal_AI_Control::StuntBunnyShiftRight() {
  if (!linkToRider) co_return;
  linkToRider->PlayA("bannyhope");
  if (!cycleRB_) co_return;
  cycleRB_->AddForce(Vector3::up() * 45000.0f);
  co_await Seconds(0.1);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::right() * -4000.0f);
  co_await Seconds(0.1);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::up() * 1000.0f);
  co_await Seconds(0.1);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeForce(Vector3::right() * 24000.0f);
  co_await Seconds(0.2);
  if (!cycleRB_) co_return;
  cycleRB_->AddRelativeTorque(Vector3::up() * -3000.0f);
}

Routine Pedal_AI_Control::StuntHoldForOneSecond() {
  stuntIsOn = true;
  co_await Seconds(0.5);
  // A flip begun during the wait needs stuntIsOn itself, so it is left raised then.
  if (!inStunt) stuntIsOn = false;
}
