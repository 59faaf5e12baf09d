#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

// On the bicycle's root: decides when the rider is thrown off. The rider's
// head or trunk touching anything solid that is not the bicycle, a hit into
// something upright at speed, or the bicycle lying on its side or back on
// the ground for a moment. Landings on the wheels and stoppies are not crashes.
class CrashDetector : public engine::Behaviour {
 public:
  std::function<void()> crash;  // throws the rider off
  float impactSpeed = 4;        // m/s into a wall, a tree, a car
  float lieSeconds = 0.5f;      // on its side or back this long
  float groundDistance = 0.8f;  // from the bicycle's origin, counts as on the ground
  // Surfaces steeper than this (normal's vertical part below it) are upright.
  float uprightNormal = 0.5f;
  // Coming down from a jump: the wheels must point roughly where the bicycle
  // goes, and the front must not stab into the ground, or the rider goes over.
  float landingAirSeconds = 0.25f;  // in the air at least this long counts as a jump
  float landingSpeed = 4;           // m/s along the ground; slower is a hop, not a landing
  float landingSlipDegrees = 60;    // between the heading and the travel
  float landingNoseDownDegrees = 35;

  // Called by the rider's sensors, and by the checks below.
  void Report(const std::string& why);
  const std::string& lastReason() const { return lastReason_; }
  // True when `other` is solid and not part of the bicycle or its rider.
  bool IsObstacle(const engine::Collider* other) const;

 protected:
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool Lying() const;
  bool NearGround() const;
  // Follows the wheels through the air and judges the touch-down.
  void WatchLanding();
  void JudgeLanding(const engine::Vector3& groundNormal, bool frontFirst);

  float lying_ = 0;
  float airborne_ = 0;
  std::string lastReason_;
};
