#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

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

  float lying_ = 0;
  std::string lastReason_;
};
