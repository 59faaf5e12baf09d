#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The extreme ride's follow camera: it keeps its object at `followOffset`
// (world axes) from the Follow target, aims at the LookAt target and rolls
// the lens by `dutch` degrees. With no target it holds its place, so
// clearing both leaves the shot where it was, as at the finish.
class VirtualCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Follow;
  engine::Ref<engine::Transform> LookAt;
  engine::Vector3 followOffset{0, 3.2f, -7};
  // Aimed this far past the LookAt target, in world axes.
  engine::Vector3 lookOffset{0, 0.8f, 6};
  // Roughly the seconds it takes to catch up with the target.
  float damping = 0.12f;
  float dutch = 0;  // lens roll, degrees

  // Puts the camera where it would settle at once (at the start of a ride).
  void SnapToTarget();

  void LateUpdate() override;

 private:
  void Aim();
  engine::Vector3 velocity_;
};
