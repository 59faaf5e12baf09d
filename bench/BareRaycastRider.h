#pragma once

// The rider both bare floors carry: one box body on two of Bullet's own
// raycast wheels, held at about the autopilot's cruising speed. Kept in one
// place so that the two anchors differ only in their floor.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace bench {

class BareRaycastRider {
 public:
  BareRaycastRider(btDiscreteDynamicsWorld& world, const btTransform& start)
      : world_(world), start_(start) {
    chassis_ = std::make_unique<btBoxShape>(btVector3(0.1f, 0.25f, 0.6f));
    const float mass = 90;
    btVector3 inertia;
    chassis_->calculateLocalInertia(mass, inertia);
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

  ~BareRaycastRider() {
    world_.removeAction(vehicle_.get());
    world_.removeRigidBody(body_.get());
  }

  BareRaycastRider(const BareRaycastRider&) = delete;
  BareRaycastRider& operator=(const BareRaycastRider&) = delete;

  const btTransform& start() const { return start_; }
  btRigidBody& body() { return *body_; }
  const btRigidBody& body() const { return *body_; }

  // Back at the start, at rest.
  void Restart() {
    Place(start_);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    vehicle_->resetSuspension();
  }

  // Moved with its speed kept.
  void Place(const btTransform& at) {
    body_->setWorldTransform(at);
    body_->setInterpolationWorldTransform(at);
    body_->getMotionState()->setWorldTransform(at);
  }

  // One fixed step holding about 30 km/h, as the autopilot cruises.
  void Step(float step) {
    float speed = static_cast<float>(vehicle_->getCurrentSpeedKmHour());
    vehicle_->applyEngineForce(speed < 30 ? 400.0f : 0.0f, 1);
    world_.stepSimulation(step, 0, step);
  }

 private:
  btDiscreteDynamicsWorld& world_;
  btTransform start_;
  std::unique_ptr<btCollisionShape> chassis_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace bench
