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
    world_.removeAction(vehicle_.get());
    world_.removeRigidBody(body_.get());
    for (auto& o : statics_)
      world_.removeRigidBody(o.get());
  }

  int triangles() const { return triangles_; }

  // Wall seconds that `seconds` of simulated riding take, from the start
  // (the field is clear for about 160 s of it).
  double Ride(double seconds) {
    body_->setWorldTransform(start_);
    body_->setInterpolationWorldTransform(start_);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    vehicle_->resetSuspension();
    int steps = static_cast<int>(seconds / kStep + 0.5);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      // Hold about 30 km/h, as the autopilot cruises.
      float speed = static_cast<float>(vehicle_->getCurrentSpeedKmHour());
      vehicle_->applyEngineForce(speed < 30 ? 400.0f : 0.0f, 1);
      world_.stepSimulation(kStep, 0, kStep);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  // How far the body got from the start along the field: proof that it rode.
  float distance() const {
    return body_->getCenterOfMassPosition().z() - content::BikeTestTrack::openField().z;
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
    chassis_ = std::make_unique<btBoxShape>(btVector3(0.1f, 0.25f, 0.6f));
    const float mass = 90;
    btVector3 inertia;
    chassis_->calculateLocalInertia(mass, inertia);
    engine::Vector3 start = content::BikeTestTrack::openField() + engine::Vector3(0, 0.8f, 0);
    start_ = btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z));
    motion_ = std::make_unique<btDefaultMotionState>(start_);
    body_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, motion_.get(), chassis_.get(), inertia));
    // Nothing balances it, so it may only pitch, as a bicycle on a straight line.
    body_->setAngularFactor(btVector3(1, 0, 0));
    body_->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body_.get());

    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 40;
    tuning.m_suspensionDamping = 4;
    tuning.m_suspensionCompression = 3;
    tuning.m_frictionSlip = 1.2f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (float z : {0.55f, -0.55f})
      vehicle_->addWheel(btVector3(0, -0.1f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                         0.33f, tuning, z > 0);
    world_.addAction(vehicle_.get());
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::unique_ptr<btCollisionShape> chassis_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btTransform start_;
  int triangles_ = 0;
};

}  // namespace bench
