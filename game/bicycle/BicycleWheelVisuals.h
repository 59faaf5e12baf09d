#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class WheelCollider;
}

class Bicycle_code;

// Where the wheels, fork, swing arm and handlebar are drawn. The physics
// step only reads the wheels' ground probes; the meshes are placed once the
// physics has moved the bicycle, each frame, from what it left behind.
class BicycleWheelVisuals {
 public:
  explicit BicycleWheelVisuals(Bicycle_code& bike) : bike_(bike) {}

  // Reads the wheels' own suspension rays from the last physics step: they
  // already found the ground, and casting them again would double the cost.
  void Probe();
  // Whether every part the visuals move is there (the swing arm only on a
  // full-suspension bicycle); without one the physics step ends early.
  bool PartsInPlace() const;
  // Wheels, swing arm, fork and handlebar where the physics has them.
  void Place();

  bool frontWheelInAir() const { return frontWheelInAir_; }

 private:
  // Whether the wheel's mesh follows its suspension (a hard-tail's rear does not).
  bool Sprung(const engine::WheelCollider* wheel) const;
  void PlaceWheel(engine::WheelCollider* wheel);
  void PlaceSwingArm();
  void PlaceFork();
  void PlaceHandlebar();

  Bicycle_code& bike_;
  bool frontWheelInAir_ = true;
  engine::Vector3 wheelCCenter_;  // the last placed wheel's centre, world space
  engine::RaycastHit hit_;        // the last ground probe
};
