#pragma once

// Bullet stays behind this header: only the physics module's sources include
// it, so nothing above the engine ever sees a bt type.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& r) {
  return btTransform(ToBt(r.normalized()), ToBt(p));
}

// What a Bullet collision object stands for. Its user pointer points here.
// A rigid body's object is a compound: `collider` is empty and each child
// shape's user pointer names its collider instead.
struct ObjectInfo {
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  int layer = 0;
  bool isStatic = true;  // no rigid body: never moves on its own
  bool isTrigger = false;
  bool isCharacter = false;  // a character controller's capsule
  bool empty = false;        // a rigid body without colliders: touches nothing
};

inline ObjectInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<ObjectInfo*>(o->getUserPointer()) : nullptr;
}

// The collider a contact or query names on `object`: for a compound, its
// child at `childIndex`.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace detail
}  // namespace engine
