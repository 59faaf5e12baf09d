#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider towards this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a behaviour learns about a collision it takes part in. The fields name
// the other side; `contacts` hold both.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;  // the other rigid body's, else its collider's
  std::vector<ContactPoint> contacts;
  // Velocity of the other side relative to this one at first touch, taken
  // before the solver removes it (so an impact reads as its speed).
  Vector3 relativeVelocity;
  Vector3 impulse;  // total impulse the solver applied in the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
