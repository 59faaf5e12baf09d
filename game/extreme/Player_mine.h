#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/extreme/PlayerCamera.h"
#include "game/extreme/VirtualCamera.h"

enum class controllerType { Touch = 0, Arrows = 1, Tilt = 2, KeyBoard = 3 };

// The player of the extreme ride: a character body that runs straight ahead
// at a slowly rising speed, steered within narrow limits by one of four
// control types, tilting the visible cycle and rolling the camera as it
// turns, and leaping off jump ramps.
class Player_mine : public engine::Behaviour {
 public:
  // The visible cycle may turn this far (degrees), the body this far.
  static constexpr float kCycleYawLimit = 25, kCycleYawLimitKeys = 20;
  static constexpr float kBodyYawLimit = 20, kBodyYawLimitKeys = 50;
  static constexpr float kRollLimit = 15;
  static constexpr float kSpeedRise = 2, kSpeedHeadroom = 10;

  controllerType Controls = controllerType::Touch;
  float speed = 18;  // its scene value is the normal speed
  engine::Ref<engine::Transform> cycle;
  engine::Ref<VirtualCamera> mainCameraSettings;
  engine::Ref<PlayerCamera> camRef;
  float cycle_y = 5;  // steering sensitivity
  bool isjump = false;
  bool isStartRuning = false;

  // The two arrow buttons, pressed and released.
  void isRight(bool held) { isright_ = held; }
  void isLeft(bool held) { isleft_ = held; }
  // 0 touch, 2 tilt, 3 keyboard, anything else the arrow buttons.
  void SetControls(int index);
  void resetjump() { isjump = false; }
  void reLoad();

  float normalSpeed() const { return normalspeedval_; }
  float driftInput() const { return x_; }
  bool grounded() const { return groundedPlayer_; }
  float verticalVelocity() const { return playerVelocity_.y; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Run(float dt);
  void SteerByControls(float dt);
  void Steer(float v, float dt);
  void Straighten(float dt);

  float angleY_ = 0, angleZ_ = 0, angle_ = 0, yroteuler_ = 0, zroteuler_ = 0;
  engine::Ref<engine::CharacterController> controller_;
  engine::Vector3 playerVelocity_;
  bool groundedPlayer_ = false;
  float gravityValue_ = -9.81f;
  float normalspeedval_ = 0;
  int jumpForce_ = 5;
  bool isright_ = false, isleft_ = false;
  float x_ = 0;
};
