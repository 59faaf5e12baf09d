#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bicycle/BicycleStunts.h"

class Biker_AI_Mecanim;
class RaceAIDriver;

// The crank of an opponent's bicycle: turned with the speed the race's driver
// reports; its stunts are the ones every bicycle has, so the stunt keys make
// every opponent ride them together with the player.
class Pedal_AI_Control : public BicycleStunts {
 public:
  engine::Ref<RaceAIDriver> linkToBike;
  engine::Ref<Biker_AI_Mecanim> linkToRider;

 protected:
  void FixedUpdate() override;
  bool PlayStunt(const std::string& stunt) override;
};
