#include "game/bicycle/BicycleSteering.h"

#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

float BicycleSteering::Limit(float kmh) const {
  float curve = bike_.wheelbarRestrictCurve.Evaluate(kmh);
  // Walking a bicycle round takes the bars far over; the curve alone,
  // shaped for riding, would leave a turn wider than a lane.
  const float full = bike_.walkingSpeed - bike_.walkingBlend;
  if (kmh >= bike_.walkingSpeed || bike_.walkingLock <= curve) return curve;
  if (kmh <= full) return bike_.walkingLock;
  float u = (kmh - full) / bike_.walkingBlend;
  return Mathf::Max(curve, Mathf::Lerp(bike_.walkingLock, curve, u));
}

float BicycleSteering::KeyShare(float kmh) const {
  return Mathf::Clamp01(bike_.keySteerCurve.Evaluate(kmh));
}

void BicycleSteering::Steer(const ControlHub& hub) {
  float limit = Limit(bike_.bikeSpeed);
  bike_.tempMaxWheelAngle_ = limit;
  bike_.coll_frontWheel->steerAngle =
      (!bike_.crashed && hub.Horizontal != 0) ? hub.Horizontal * limit : 0;
}
