#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class Rigidbody;

// Ties the rigid body on this object to `connectedBody` (or to the world
// when it is empty). The constraint is made at the next step once both
// bodies are in the world, and remade whenever one of them comes back.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor;         // in this object's space
  Vector3 axis{1, 0, 0};  // in this object's space
  bool enableCollision = false;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();

  bool broken() const { return broken_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The Bullet constraint between the two bodies, with frames at the anchor.
  struct Frames;
  virtual std::unique_ptr<btTypedConstraint> Build(const Frames& f) const = 0;

 private:
  friend class PhysicsWorld;
  bool Involves(const Rigidbody* b) const;
  void CreateConstraint();
  void DestroyConstraint();
  void CheckBreak(float dt);

  std::unique_ptr<btTypedConstraint> constraint_;
  std::unique_ptr<btJointFeedback> feedback_;
  Rigidbody* bodyA_ = nullptr;
  Rigidbody* bodyB_ = nullptr;
  bool broken_ = false;
};

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(const Frames& f) const override;
};

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
};

// Turns about `axis` only, within `limits` when `useLimits` is set.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;

 protected:
  std::unique_ptr<btTypedConstraint> Build(const Frames& f) const override;
};

struct SoftJointLimit {
  float limit = 0;  // degrees
};

// Twists about `axis` and swings about `swingAxis` and the axis across both,
// each within its limit: shoulders, hips and necks.
class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis{0, 1, 0};
  SoftJointLimit lowTwistLimit{-20};
  SoftJointLimit highTwistLimit{70};
  SoftJointLimit swing1Limit{40};  // about swingAxis
  SoftJointLimit swing2Limit{40};  // about the third axis

 protected:
  std::unique_ptr<btTypedConstraint> Build(const Frames& f) const override;
};

}  // namespace engine
