#include "game/bicycle/KeySteering.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/math/Mathf.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

Bicycle_code* KeySteering::BicycleOf(ControlHub* hub) {
  if (!hub) return nullptr;
  if (bike_ && hub_.get() == hub && bike_->controlHub.get() == hub) return bike_.get();
  hub_ = hub;
  bike_ = hub->GetComponentInParent<Bicycle_code>();
  if (!bike_ || bike_->controlHub.get() != hub) {
    bike_ = nullptr;
    for (Bicycle_code* b : FindObjectsOfType<Bicycle_code>())
      if (b->controlHub.get() == hub) bike_ = b;
  }
  return bike_.get();
}

float KeySteering::Step(float direction, float dt, ControlHub* hub) {
  Bicycle_code* bike = BicycleOf(hub);
  float rise = bike ? bike->keySteerRise : 2.5f;
  // Let go, or the other key taking over, and the bars are straight again:
  // what a key asked for is never left steering on its own.
  if (direction == 0 || command_ * direction < 0) command_ = 0;
  command_ = Mathf::MoveTowards(command_, direction, rise * dt);
  // Gentle at first: the bars follow the square of the command.
  float shaped = command_ * Mathf::Min(std::fabs(command_), 1.0f);
  float share = bike ? bike->KeySteerShare() : 1.0f;
  return shaped * share;
}
