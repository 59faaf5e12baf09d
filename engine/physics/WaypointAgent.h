#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

// Walks its object toward a destination at `speed`, turning to face the way
// it goes and keeping its feet on the ground below it.
class WaypointAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 360;  // degrees per second
  float stoppingDistance = 0.1f;
  bool updateRotation = true;
  bool followGround = true;
  float groundProbe = 2;  // how far above and below to look for ground

  void SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  bool isStopped() const { return stopped_; }
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  // Flat distance left to the destination (0 without one).
  float remainingDistance() const;
  bool reached() const { return reached_; }
  Vector3 velocity() const { return velocity_; }

  void Update() override;

 private:
  Vector3 destination_;
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool reached_ = false;
  Vector3 velocity_;
};

}  // namespace engine
