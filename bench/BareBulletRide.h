#pragma once

// The floor under the ride benchmarks: the test track's static shapes in a
// plain Bullet world, with one body on two of Bullet's own raycast wheels
// driven along the open field, stepped at the fixed step. No engine, no
// components, no rider: what the physics library costs on its own, so a
// ride's figure can be read as a multiple of it on whatever machine runs it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BareRaycastRider.h"
#include "content/ContentRegistration.h"
#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace bench {

class BareBulletRide {
 public:
  static constexpr float kStep = 0.02f;

  // Copies the static shapes of the test track, built in a throwaway engine.
  BareBulletRide() {
    {
      engine::Engine engine;
      content::RegisterScenesSectionsAndWords();
      engine::SceneManager::LoadScene(content::BikeTestTrack::kSceneName);
      engine.Tick(1.0f / 60.0f);
      for (engine::GameObject* g : engine.AllObjects()) {
        if (g->GetComponentInParent<engine::Rigidbody>()) continue;
        engine::Transform* t = g->transform();
        if (auto* mesh = g->GetComponent<engine::MeshCollider>(); mesh && !mesh->isTrigger)
          AddMesh(*mesh, *t);
        else if (auto* box = g->GetComponent<engine::BoxCollider>(); box && !box->isTrigger)
          AddBox(*box, *t);
      }
    }
    BuildRider();
  }

  ~BareBulletRide() {
    rider_.reset();
    for (auto& o : statics_)
      world_.removeRigidBody(o.get());
  }

  int triangles() const { return triangles_; }

  // Wall seconds that `seconds` of simulated riding take, from the start
  // (the field is clear for about 160 s of it).
  double Ride(double seconds) {
    rider_->Restart();
    int steps = static_cast<int>(seconds / kStep + 0.5);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
      rider_->Step(kStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  // How far the body got from the start along the field: proof that it rode.
  float distance() const {
    return rider_->body().getCenterOfMassPosition().z() - content::BikeTestTrack::openField().z;
  }

 private:
  // Static rigid bodies rather than bare collision objects: Bullet's vehicle
  // rays only land on rigid bodies.
  void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& at) {
    auto o = std::make_unique<btRigidBody>(0, nullptr, shape.get());
    o->setWorldTransform(at);
    world_.addRigidBody(o.get());
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(o));
  }

  void AddMesh(const engine::MeshCollider& mesh, engine::Transform& t) {
    auto tm = std::make_unique<btTriangleMesh>();
    const auto& v = mesh.vertices();
    const auto& idx = mesh.triangles();
    auto at = [&](int i) {
      engine::Vector3 p = t.TransformPoint(v[static_cast<size_t>(i)]);
      return btVector3(p.x, p.y, p.z);
    };
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      tm->addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
    triangles_ += tm->getNumTriangles();
    if (tm->getNumTriangles() == 0) return;
    auto shape = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true);
    meshes_.push_back(std::move(tm));
    btTransform identity;
    identity.setIdentity();
    AddStatic(std::move(shape), identity);
  }

  void AddBox(const engine::BoxCollider& box, engine::Transform& t) {
    engine::Vector3 s = engine::Vector3::Scale(box.size, t.lossyScale()) * 0.5f;
    engine::Vector3 c = t.TransformPoint(box.center);
    engine::Quaternion r = t.rotation();
    AddStatic(std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z)),
              btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(c.x, c.y, c.z)));
  }

  void BuildRider() {
    engine::Vector3 start = content::BikeTestTrack::openField() + engine::Vector3(0, 0.8f, 0);
    rider_ = std::make_unique<BareRaycastRider>(
        world_, btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::unique_ptr<BareRaycastRider> rider_;
  int triangles_ = 0;
};

}  // namespace bench
