#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

// The crank of a ridden bicycle and its stunts, for the player's bicycle and
// the opponents' alike: the crank turns with the speed its rider puts in,
// sways the rider's weight, and the stunts are short timed sequences of
// pushes on the bicycle's body. What differs between the two is only where
// the speed comes from and which rider plays the stunt's animation, so those
// are all a pedal component supplies.
class BicycleStunts : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pedalLeft;
  engine::Ref<engine::GameObject> pedalRight;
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
  // The stunt keys, which every bicycle answers at once.
  void Update() override;

  // The rider plays a stunt's animation; false when there is no rider, which
  // ends the stunt before it pushes.
  virtual bool PlayStunt(const std::string& stunt) = 0;

  // The pedals hang on the crank, so they turn back by the same angle and stay level.
  void TurnCrank(float degrees);
  // One physics step of pedalling at `speed`: the crank turns, winds up
  // momentum, and rocks the rider's weight from pedal to pedal.
  void PedalStroke(float speed);
  // One step of coasting: the momentum the rider put in runs down and turns
  // the crank, which may wind back at low speed. False once none is left;
  // the last step may leave it a little below zero.
  bool RunDownMomentum(float speed);

 private:
  // The stunts' waits: until the stunt's own `clock` reaches `until`, counted
  // in physics steps rather than frames, so a push lands on the same step of
  // the ride whatever the frame rate. Real time keeps the flip's pace when the
  // game runs slow. One clock per stunt, so short waits add up to the whole.
  engine::Routine StepUntil(double* clock, double until, bool realTime);
  void FlattenMarker();

  engine::Ref<engine::Rigidbody> cycleRB_;
};
