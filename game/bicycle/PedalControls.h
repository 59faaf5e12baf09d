#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bicycle/BicycleStunts.h"

class Bicycle_code;
class biker_logic_mecanim;
class ControlHub;

// The player's crank: pedalled by the input record and turned with the
// bicycle's speed; its stunts are the ones every bicycle has.
class PedalControls : public BicycleStunts {
 public:
  engine::Ref<Bicycle_code> linkToBike;
  engine::Ref<biker_logic_mecanim> linkToRider;
  engine::Ref<ControlHub> controlHub;

 protected:
  void FixedUpdate() override;
  bool PlayStunt(const std::string& stunt) override;

 private:
  float BikeSpeed() const;
};
