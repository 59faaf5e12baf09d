#include "game/bicycle/PedalControls.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/biker_logic_mecanim.h"

using namespace engine;

float PedalControls::BikeSpeed() const {
  // Without a linked bicycle the speed counts as zero, so pedalling leaves the crank still.
  return linkToBike ? linkToBike->bikeSpeed : 0.0f;
}

bool PedalControls::PlayStunt(const std::string& stunt) {
  if (!linkToRider) return false;
  linkToRider->PlayA(stunt);
  return true;
}

void PedalControls::FixedUpdate() {
  // The rider stays sat back in the manual pose as long as the wheelie lasts.
  if (linkToRider && linkToBike) linkToRider->HoldA("manual", linkToBike->InManual());
  if (!controlHub) return;
  const ControlHub& hub = *controlHub;
  if (hub.Vertical > 0 && !inStunt) {
    PedalStroke(BikeSpeed());
  } else if (RunDownMomentum(BikeSpeed())) {
    energy = Mathf::Max(energy, 0.0f);
  } else if (linkToBike && linkToBike->isReverseOn) {
    TurnCrank(BikeSpeed() * -0.25f);
  }
  if (veloMan) {
    // The rider's body shifts sideways with the steering.
    Vector3 p = veloMan->localPosition();
    p.x = hub.Horizontal / 10.0f;
    veloMan->SetLocalPosition(p);
  }
}
