#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/bicycle/BicycleBalance.h"
#include "game/bicycle/BicycleDrive.h"
#include "game/bicycle/BicycleFall.h"
#include "game/bicycle/BicycleRiderWeight.h"
#include "game/bicycle/BicycleSteering.h"
#include "game/bicycle/BicycleWheelVisuals.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

class ControlHub;
class PedalControls;

// The player's bicycle: one rigid body on two wheel colliders. Every physics
// step turns the input record into torques, a steer angle and a moving centre
// of mass: the drive works the wheels, the balance moves the rider's weight.
// Once the physics has moved it, the wheel visuals draw the wheels, fork,
// swing arm and handlebar where the physics has them.
class Bicycle_code : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> pedalingSound;
  engine::Ref<engine::AudioSource> pedalingIdleSound;
  engine::Ref<engine::AudioSource> collisionSound;
  engine::Ref<engine::WheelCollider> coll_frontWheel;
  engine::Ref<engine::WheelCollider> coll_rearWheel;
  engine::Ref<engine::GameObject> meshFrontWheel;
  engine::Ref<engine::GameObject> meshRearWheel;
  engine::Ref<engine::Transform> CoM;
  engine::Ref<engine::Transform> rearPendulumn;  // empty on a hard-tail
  engine::Ref<engine::Transform> steeringWheel;
  engine::Ref<engine::Transform> suspensionFront_down;
  // Steering limit in degrees by speed in km/h: wide when slow, nearly none when fast.
  engine::AnimationCurve wheelbarRestrictCurve{{0, 20, 0, 0}, {100, 1, 0, 0}};
  // At walking pace the lock opens up to `walkingLock` degrees: full up to
  // `walkingSpeed` - `walkingBlend` km/h, back to the curve by `walkingSpeed`.
  float walkingLock = 38;
  float walkingSpeed = 9;
  float walkingBlend = 3;
  // The share of the lock a held steering key or button reaches, by km/h:
  // all of it when slow, a firm turn's worth at speed. Sticks and the
  // autopilot always have the whole lock.
  engine::AnimationCurve keySteerCurve{
      {0, 1, 0, 0}, {8, 1, 0, 0}, {20, 0.45f, 0, 0}, {35, 0.35f, 0, 0}};
  // How fast a held key takes the bars over, in shares of the lock a
  // second; let go, they are straight at once.
  float keySteerRise = 2.5f;

  float normalCoM = -0.77f;
  float frontBrakePower = 50;  // times 30 at start
  float LegsPower = 10;        // times 23 (12 off-road) at start
  float airRes = 1;
  // What the rider's legs give, in watts for a rider and bicycle of
  // `riderMass` kg together: a sprint that runs down over `sprintSeconds` of
  // hard pedalling to what can be held, and comes back while resting. The
  // body's own mass scales them, so it accelerates as that rider would. The
  // push at the wheel is this power over the speed, never more than LegsPower.
  // No held watts: the push is LegsPower at any speed.
  float heldWatts = 0;
  float sprintWatts = 0;
  float sprintSeconds = 6;
  float riderMass = 85;
  float fallenDrag = 1.5f;  // linear drag of a crashed bicycle on the ground
  // Without its rider the bicycle tips over: its turning drag, the push
  // that starts the fall (per kilogram) and the roll in degrees it lies at.
  float fallenAngularDrag = 0.5f;
  float fallenTipping = 0.6f;
  float fallenRoll = 75;
  // Linear drag added while a braked tyre is on the ground.
  float frontBrakeDrag = 0.5f;
  float rearBrakeDrag = 0;
  // Where the rider and bicycle weigh, in metres above the road at rest, and
  // how far forward (F) the rider throws it. Braking tips the bicycle over
  // the front wheel at about the wheel's distance ahead over this height.
  // 0 leaves the weight where the frame's centre of mass is, and the hands
  // squeezing as hard as the lever is pulled.
  float comHeight = 0;
  float weightReach = 0.3f;
  // The roll torque (N m) the rider's balance takes up; beyond it a jerk of
  // the bars pulls the bicycle over. Below 0 it takes up anything.
  float balanceTorque = -1;
  // The rider's hands ease the front brake once the rear wheel rises past
  // `stoppieDegrees`, letting go entirely `stoppieEase` degrees further on,
  // unless the weight is thrown forward on top of it.
  float stoppieDegrees = 12;
  // The share of the front tyre's grip a full squeeze of the lever reaches.
  float frontGripShare = 0.85f;
  float stoppieEase = 8;
  // The hands' pull against the one that balances the weight over the front wheel.
  float stoppiePull = 0.93f;
  // Nose-down degrees with the rear wheel up at which the rider goes over the bars.
  float overBarsDegrees = 25;
  // The manual: the pitch the rider holds the front wheel up at, and the
  // most the hips and pedals can turn the bicycle by (N m).
  float manualPitch = 20;
  float manualTorque = 6000;
  // Weight shift in the air: pitch rate at a full shift (deg/s), and how fast
  // the rider's body can bring it there (deg/s per second).
  float airPitchRate = 45;
  float airPitchAccel = 1500;

  // State the rest of the game reads or writes.
  bool crashed = false;
  float bikeSpeed = 0;  // km/h to a tenth
  bool isReverseOn = false;
  engine::Vector3 resetPos;
  engine::Quaternion resetRotation;
  engine::Ref<ControlHub> controlHub;

  // true plays both pedalling loops, false stops them.
  void CycleSounds(bool isEnable);
  // Holds the bicycle's horizontal position for half a second of real time
  // after a restart, so it settles onto its wheels where it was put.
  engine::Routine ResetRigidbody();

  // m/s to km/h in tenths, a tie going to the even tenth.
  static float RoundSpeed(float metresPerSecond);

  engine::Rigidbody* cycleRB() const;
  PedalControls* linkToStunt() const;
  bool isFrontWheelInAir() const { return visuals_.frontWheelInAir(); }
  float stiffPowerGain() const { return drive_.stiffPowerGain(); }
  float tmpMassShift() const { return balance_.massShift(); }
  float tempMaxWheelAngle() const { return tempMaxWheelAngle_; }
  // The steering lock in degrees at `kmh`, and the share of it a key reaches now.
  float SteerLimit(float kmh) const { return steering_.Limit(kmh); }
  float KeySteerShare() const { return steering_.KeyShare(bikeSpeed); }
  float baseDistance() const { return baseDistance_; }
  // Nose-down degrees against the ground under the front wheel.
  float NoseDown() const { return weight_.NoseDown(); }
  // Nose-up degrees against the ground under the rear wheel.
  float NoseUp() const { return weight_.NoseUp(); }
  bool InManual() const { return weight_.InManual(); }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  friend class BicycleBalance;
  friend class BicycleDrive;
  friend class BicycleRiderWeight;
  friend class BicycleSteering;
  friend class BicycleWheelVisuals;

  void Step();
  void Restart();

  float baseDistance_ = 0;
  float tempMaxWheelAngle_ = 0;
  float frontWheelAPD_ = 0;
  engine::Ref<engine::GameObject> pedals_;
  engine::Ref<PedalControls> linkToStunt_;
  bool rearPend_ = false;
  engine::Ref<engine::Rigidbody> cycleRB_;
  BicycleDrive drive_{*this};
  BicycleSteering steering_{*this};
  BicycleFall fall_{*this};
  BicycleBalance balance_{*this};
  BicycleRiderWeight weight_{*this};
  BicycleWheelVisuals visuals_{*this};
};
