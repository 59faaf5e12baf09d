#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class Bicycle_code;
class biker_logic_mecanim;
class ControlHub;

// The pedal crank: turns with the bicycle's speed, keeps some momentum when
// the rider stops pedalling, sways the rider's weight, and runs the stunts as
// short timed sequences of pushes on the bicycle.
class PedalControls : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> linkToBike;
  engine::Ref<biker_logic_mecanim> linkToRider;
  engine::Ref<engine::GameObject> pedalLeft;
  engine::Ref<engine::GameObject> pedalRight;
  engine::Ref<ControlHub> controlHub;
  float energy = 0;  // crank momentum, 0..10
  engine::Ref<engine::Transform> CoM;
  engine::Ref<engine::Transform> veloMan;
  engine::Ref<engine::Transform> stuntBike;
  bool stuntIsOn = false;
  bool inStunt = false;
  float stuntForce = 0;

  // Each creates the stunt's routine; the caller starts it. Nothing stops two
  // from running at once.
  engine::Routine StuntBunnyHope();
  engine::Routine StuntBackFlip360();
  engine::Routine StuntTurnLeft180();
  engine::Routine StuntBunnyShiftRight();
  engine::Routine StuntHoldForOneSecond();
  void BackFlip();
  void StuntManual();

  engine::Rigidbody* cycleRB() const;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  float BikeSpeed() const;
  void TurnCrank(float degrees);
  void CrankMomentum();
  // The stunts' waits: until the stunt's own `clock` reaches `until`, counted
  // in physics steps rather than frames, so a push lands on the same step of
  // the ride whatever the frame rate. Real time keeps the flip's pace when the
  // game runs slow. One clock per stunt, so short waits add up to the whole.
  engine::Routine StepUntil(double* clock, double until, bool realTime);

  engine::Ref<engine::Rigidbody> cycleRB_;
};
