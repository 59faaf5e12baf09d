#pragma once

// A second floor under the ride benchmarks, sharing nothing with the game:
// a generated rolling strip of about 6,000 triangles in a plain Bullet
// world, with one body on two of Bullet's raycast wheels riding along it at
// the fixed step. Where the other floor copies the test track out of the
// game's own scene, this one is built without the engine at all, so a
// change in how the game lays out its track cannot move both sides of a
// ratio at once.

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BareRaycastRider.h"

namespace bench {

class BareMeshRide {
 public:
  static constexpr float kStep = 0.02f;
  // 8 cells across, 376 along: 6,016 triangles over a strip 16 m wide and
  // about a kilometre long.
  static constexpr int kCellsX = 8, kCellsZ = 376;
  static constexpr float kCellX = 2.0f, kCellZ = 2.66f;

  BareMeshRide() {
    BuildStrip();
    BuildRider();
  }

  ~BareMeshRide() {
    rider_.reset();
    world_.removeRigidBody(ground_.get());
  }

  int triangles() const { return mesh_.getNumTriangles(); }
  // Metres ridden in all rides so far: proof that the body rode.
  double distance() const { return distance_; }

  // Wall seconds that `seconds` of simulated riding take, from the start.
  // Near the strip's far end the body is carried back to its start with its
  // speed, so a ride of any length stays on the mesh.
  double Ride(double seconds) {
    rider_->Restart();
    const int steps = static_cast<int>(seconds / kStep + 0.5);
    const float end = kCellsZ * kCellZ - 20;
    float lastZ = rider_->start().getOrigin().z();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      rider_->Step(kStep);
      float z = rider_->body().getCenterOfMassPosition().z();
      distance_ += z - lastZ;
      lastZ = z;
      if (z > end) {
        btTransform back = rider_->body().getWorldTransform();
        back.getOrigin().setZ(rider_->start().getOrigin().z());
        back.getOrigin().setY(Height(back.getOrigin().x(), back.getOrigin().z()) + 0.8f);
        rider_->Place(back);
        lastZ = back.getOrigin().z();
      }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  // Long swells with a light cross-ripple: the suspension works all along.
  static float Height(float x, float z) {
    return 0.5f * std::sin(z * 0.04f) + 0.08f * std::sin(x * 0.9f + z * 0.31f);
  }

  void BuildStrip() {
    const int nx = kCellsX + 1;
    std::vector<btVector3> v;
    for (int z = 0; z <= kCellsZ; ++z)
      for (int x = 0; x < nx; ++x) {
        float px = (static_cast<float>(x) - kCellsX * 0.5f) * kCellX;
        float pz = static_cast<float>(z) * kCellZ;
        v.emplace_back(px, Height(px, pz), pz);
      }
    for (int z = 0; z < kCellsZ; ++z)
      for (int x = 0; x < kCellsX; ++x) {
        int a = z * nx + x, b = a + 1, c = a + nx, d = c + 1;
        mesh_.addTriangle(v[a], v[c], v[b]);
        mesh_.addTriangle(v[b], v[c], v[d]);
      }
    shape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
    // A static rigid body: Bullet's vehicle rays only land on rigid bodies.
    ground_ = std::make_unique<btRigidBody>(0, nullptr, shape_.get());
    world_.addRigidBody(ground_.get());
  }

  void BuildRider() {
    rider_ = std::make_unique<BareRaycastRider>(
        world_, btTransform(btQuaternion::getIdentity(), btVector3(0, Height(0, 10) + 0.8f, 10)));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btTriangleMesh mesh_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> ground_;
  std::unique_ptr<BareRaycastRider> rider_;
  double distance_ = 0;
};

}  // namespace bench
