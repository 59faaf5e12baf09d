#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class Biker_AI_Mecanim;
class RaceAIDriver;

// The crank of an opponent's bicycle: turns with the speed the race's driver
// reports, keeps some momentum when it coasts, sways the rider's weight, and
// runs the same stunts as the player's crank, pushing the bicycle's body.
class Pedal_AI_Control : public engine::Behaviour {
 public:
  engine::Ref<RaceAIDriver> linkToBike;
  engine::Ref<Biker_AI_Mecanim> linkToRider;
  engine::Ref<engine::GameObject> pedalLeft;
  engine::Ref<engine::GameObject> pedalRight;
  float energy = 0;  // crank momentum, 0..10
  engine::Ref<engine::Transform> CoM;
  engine::Ref<engine::Transform> veloMan;
  engine::Ref<engine::Transform> stuntBike;
  bool stuntIsOn = false;
  bool inStunt = false;
  float stuntForce = 0;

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
  void TurnCrank(float degrees);
  void FlattenMarker();

  engine::Ref<engine::Rigidbody> cycleRB_;
};
