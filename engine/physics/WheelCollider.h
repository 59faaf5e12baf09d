#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;

// Grip as a function of slip: rises to the extremum, then settles to the
// asymptote; `stiffness` scales the whole curve.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;

  float Evaluate(float slip) const;
};

struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed
};

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;  // suspension force along the normal
  // The tyre's push along forwardDir and sidewaysDir, in newtons.
  float forwardForce = 0;
  float sidewaysForce = 0;
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider* collider = nullptr;
};

// A wheel on a ray: the ray from `center` down the object's -Y finds the
// ground, a spring and damper hold the body up, and the contact pushes the
// nearest parent rigid body along and across the wheel's rolling direction.
// The spring is integrated implicitly, so stiff rates stay stable at the
// fixed step without substeps.
class WheelCollider : public Collider {
 public:
  WheelCollider();

  Vector3 center;  // the wheel's centre at full compression, object space
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  // Where the forces act, measured up from the base of the resting wheel.
  float forceAppPointDistance = 0;
  float mass = 20;
  float wheelDampingRate = 0.25f;
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;  // degrees about the object's up
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};

  float rpm() const { return rpm_; }
  bool isGrounded() const { return grounded_; }
  float sprungMass() const { return sprungMass_; }
  bool GetGroundHit(WheelHit& hit) const;
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override { return {}; }

 private:
  friend class PhysicsWorld;
  // One physics step's contact: where the ray met the ground and how the
  // body moves there, then the tyre frame on the ground plane.
  struct Contact;
  Rigidbody* Body();
  void Simulate(float dt);
  void AfterStep(float dt);
  // No ground under the wheel: it spins on its own motor and brakes.
  void FreeSpin(float dt);
  bool CastGround(Rigidbody* rb, Contact& c);
  // The spring and damper's push along the ground normal.
  float SuspensionLoad(const Contact& c, float dt);
  void TyreFrame(Contact& c) const;
  // Along the wheel: drive and brakes, up to the grip; sets forwardSlip and spinning.
  float ForwardForce(const Contact& c, float load, float dt, float& forwardSlip,
                     bool& spinning) const;
  // Across the wheel: grip grows with the slip angle, up to the curve.
  float SidewaysForce(const Contact& c, float load, float dt) const;

  Ref<Rigidbody> body_;
  float rpm_ = 0;
  float angularVelocity_ = 0;  // rad/s about the axle
  float spin_ = 0;             // degrees, for the pose
  float compression_ = 0;      // metres, 0 fully extended
  bool grounded_ = false;
  float sprungMass_ = 0;
  int siblings_ = 1;  // wheels on the same body, set by the world each step
  WheelHit hit_;
};

}  // namespace engine
