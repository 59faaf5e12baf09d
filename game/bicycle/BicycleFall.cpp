#include "game/bicycle/BicycleFall.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"

using namespace engine;

void BicycleFall::Step() {
  Rigidbody* body = bike_.cycleRB();
  if (!bike_.crashed || !body) {
    falling_ = false;
    return;
  }
  Transform* t = bike_.transform();
  // Signed roll, positive leaning right (the right side going down).
  float roll = -Mathf::DeltaAngle(0, t->eulerAngles().z);
  if (!falling_) {
    falling_ = true;
    side_ = roll < 0 ? -1.0f : 1.0f;
  }
  // The rider's balance was what the stiff turning drag stood for.
  body->angularDrag = bike_.fallenAngularDrag;
  if (std::fabs(roll) >= bike_.fallenRoll) return;
  // A gentle push over the tipping point; gravity on the frame does the rest.
  float push = body->mass() * bike_.fallenTipping * (1 + std::fabs(roll) / 30.0f);
  body->AddTorque(t->forward() * (-side_ * push));
}
