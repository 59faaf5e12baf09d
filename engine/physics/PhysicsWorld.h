#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class CharacterController;
class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
struct RaycastHit;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The simulation, one per engine. Each fixed step: take in what game code
// moved, apply drag and wheel forces, advance Bullet by one fixed step, write
// the poses back, then tell behaviours about contacts that began or ended.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  static PhysicsWorld& Get() { return Engine::Current().GetSystem<PhysicsWorld>(); }
  // The current engine's world if one was made, without making one.
  static PhysicsWorld* Find();

  int order() const override { return -100; }
  void FixedStep() override;
  // Blends the interpolating bodies for drawing, when something draws.
  void EndFrame() override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Layers that layer `layer` collides with, as a mask.
  int CollisionMask(int layer) const;

  // Queries. `ignore` skips one body (a wheel's own, for instance).
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction q, RaycastHit* hit,
               const btCollisionObject* ignore = nullptr);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, int layerMask, QueryTriggerInteraction q);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, QueryTriggerInteraction q, RaycastHit* hit);

  // -- used by the physics components --
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  void JointsChanged(Rigidbody* b);
  // Takes in what changed on one collider since the last step.
  void SyncCollider(Collider* c);
  // Takes in every collider change and teleport since the last step that a
  // query on `layerMask` (hitting triggers or not) could see, so it sees the
  // scene as it is now; the rest waits for the next step.
  void SyncForQuery(int layerMask = ~0, bool hitTriggers = true);
  // Rebuilds a body's compound and mass properties now.
  void RefreshBody(Rigidbody* b);
  // Sends exits for every contact `c` takes part in and forgets them.
  void EndContacts(Collider* c);
  btDiscreteDynamicsWorld* bt();
  bool HitsTriggers(QueryTriggerInteraction q) const;
  bool stepping() const { return stepping_; }

 private:
  struct Impl;
  // What a query can hit: a layer in its mask, and triggers only if it asks.
  struct QueryView {
    int layerMask = ~0;
    bool triggers = true;
    bool Sees(int layer, bool trigger) const {
      return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) && (!trigger || triggers);
    }
    bool Sees(const Collider* c) const;
    bool Sees(const Rigidbody* b) const;
  };
  void Place(Collider* c);
  void Unplace(Collider* c);
  void SyncColliders(const QueryView* view = nullptr);
  // Teleports the bodies game code moved (all, or those `view` can see);
  // inside the step also applies move targets and sleep requests.
  void SyncBodies(bool teleportsOnly, const QueryView* view = nullptr);
  void ApplyDrag(float dt);
  void WriteBack();
  void CollectContacts();
  void RefreshFilters();

  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t ignoreMatrix_[32] = {};
  bool filtersDirty_ = false;
  bool stepping_ = false;
};

}  // namespace engine
