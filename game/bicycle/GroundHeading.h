#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

// Headings on the ground, for the riders that steer by them (the autopilot
// and the human-limited rider).
namespace ground_heading {

// The vector with its height dropped.
inline engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

// Signed angle in degrees from `from` to `to` about world up (positive: to the right).
inline float SignedYaw(const engine::Vector3& from, const engine::Vector3& to) {
  float a = std::atan2(from.x, from.z) * engine::Mathf::Rad2Deg;
  float b = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
  return engine::Mathf::DeltaAngle(a, b);
}

}  // namespace ground_heading
