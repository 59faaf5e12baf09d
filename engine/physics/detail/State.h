#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Bullet.h"

namespace engine {
namespace detail {

// Where a collider lives in the world and what it was built from, so a step
// can tell what changed since.
struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object: static, or a trigger
  ObjectInfo info;
  Rigidbody* body = nullptr;  // the body it moves with (compound child or riding trigger)
  bool registered = false;
  Vector3 offset;
  Vector3 scale{1, 1, 1};
  Collider::ShapeKey key{};
  uint64_t dataVersion = 0;
  uint64_t poseVersion = ~0ull;  // ChainVersion up to the body (or the root)
  int layer = 0;
  bool trigger = false;
  // Pose relative to the body's object, for compound children.
  Vector3 localPosition;
  Quaternion localRotation;
};

struct BodyState {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // for a body without colliders
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<Collider*> children;  // compound children, in child order
  std::vector<Collider*> riders;    // triggers that move with the body
  bool inWorld = false;
  bool shapeDirty = true;
  uint64_t transformVersion = ~0ull;
  Vector3 autoCenterOfMass;
  Vector3 appliedCenter;  // the centre the Bullet body's frame sits at now
  Vector3 autoInertia{1, 1, 1};
  // Velocities before the step, for the impact speed of new contacts.
  btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};
};

// Changes with any local change on the way from `t` up to (not including)
// `stop`, or with any change above `t` at all when `stop` is null.
uint64_t ChainVersion(const Transform* t, const Transform* stop);

// What tells a body that game code moved it. A dynamic body writes its own
// pose back, so only its own transform counts; a kinematic one follows its
// parents as well (a limb carried by an animated or moving hierarchy).
uint64_t PoseVersion(const Rigidbody* b);

}  // namespace detail
}  // namespace engine
