/*
 * Turns the crank while the driver reports forward speed, lets momentum run down when stopped or
 * in a stunt, and passes stunts to the rider.
 */
#include "game/racing/Pedal_AI_Control.h"

#include "game/racing/Biker_AI_Mecanim.h"
#include "game/racing/kit/RaceAIDriver.h"

bool Pedal_AI_Control::PlayStunt(const std::string& stunt) {
  if (!linkToRider) return false;
  linkToRider->PlayA(stunt);
  return true;
}

void Pedal_AI_Control::FixedUpdate() {
  if (!linkToBike) return;
  float c = linkToBike->currentSpeed();
  if (c > 0 && !inStunt)
    PedalStroke(c);
  else
    RunDownMomentum(c);
}
