#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Collider;
namespace detail {
struct BodyState;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Position freezes are along world axes; rotation freezes about world axes.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

enum class RigidbodyInterpolation { None, Interpolate };

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// A simulated body. Its colliders are those on its object and on children
// that have no rigid body of their own.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Applied by the world each step as v <- v / (1 + drag * dt), so any value
  // stays stable.
  float drag = 0;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7;  // rad/s
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  float mass() const { return mass_; }
  void SetMass(float value);
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  // In the object's local space. Setting it keeps the object's pose and the
  // body's velocity; it may be set every step.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Diagonal, about the centre of mass in the object's axes. Once set it is
  // kept as it is, whatever happens to the colliders or the centre of mass.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& diagonal);
  void ResetInertiaTensor();

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);

  // The simulated pose of the object.
  Vector3 position() const;
  Quaternion rotation() const;
  // Between the previous and the current step's pose (alpha 0..1), for
  // drawing between fixed steps; the current pose without interpolation.
  Pose InterpolatedPose(float alpha) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Kinematic bodies travel there during the next step (pushing what is in
  // the way); dynamic ones are placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  friend class WheelCollider;
  void ApplyMassProperties();
  void ApplyFactors();
  void ApplyFlags();

  std::unique_ptr<detail::BodyState> state_;
  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool customCenter_ = false, customInertia_ = false;
  Vector3 centerOfMass_;
  Vector3 inertia_{1, 1, 1};
  // Held while the body is out of the world.
  Vector3 velocity_, angularVelocity_;
  bool hasMoveTarget_ = false, hasRotateTarget_ = false;
  Vector3 moveTarget_;
  Quaternion rotateTarget_;
  Pose previous_, current_;
  bool sleepRequested_ = false;
};

}  // namespace engine
