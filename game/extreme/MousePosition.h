#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

// Turns the pointer into steering events for the touch-steered cycle: a
// hold right of the middle turns right, left of it turns left, and letting
// go is told a moment later.
class MousePosition : public engine::Behaviour {
 public:
  static constexpr float kStartDelay = 1, kTapDelay = 0.2f, kReleaseDelay = 0.2f;

  engine::Event<> raceStart;
  engine::Event<> righTurn;
  engine::Event<> leftTurn;
  engine::Event<> pointerUp;

  void Update() override;

 protected:
  void OnEnable() override;

 private:
  engine::Routine RaceStart();
  engine::Routine PointerUpLater();
  engine::Routine FirstTapLater();

  float curntVal_ = 0;
  bool firstTap_ = false;
  engine::Vector3 pos_;
};
