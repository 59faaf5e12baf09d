/*
 * Moves and steers the player once per frame while isStartRuning is set. Update calls Run first,
 * which moves the body with the drift x_ left by the previous frame, and then SteerByControls,
 * which turns the chosen input into Steer or Straighten. Steer works from the visible cycle's own
 * angles, and the body and camera follow from those. GameController sets the control type and the
 * running flag.
 */
#include "game/extreme/Player_mine.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "game/extreme/GameController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Maps an angle to -180 up to but not including 180, so 350 becomes -10. Without this the clamps
// in Steer would take a slight left turn for a full right one.
float Wrap180(float degrees) {
  float a = Mathf::Repeat(degrees + 180, 360) - 180;
  return a;
}

}  // namespace

void Player_mine::Start() {
  controller_ = GetComponent<engine::CharacterController>();
  // Kept before Update starts to lower speed during the wait for a controls choice; Run later
  // clamps speed back up to this value.
  normalspeedval_ = speed;
}

void Player_mine::SetControls(int index) {
  switch (index) {
    case 0:
      Controls = controllerType::Touch;
      break;
    case 2:
      Controls = controllerType::Tilt;
      engine::Log::Info("tilt slected ");
      break;
    case 3:
      Controls = controllerType::KeyBoard;
      break;
    default:
      Controls = controllerType::Arrows;
      break;
  }
}

void Player_mine::reLoad() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void Player_mine::Update() {
  float dt = engine::Time::deltaTime;
  if (!isStartRuning) {
    if (speed >= 0) speed -= 10 * dt;
    if (camRef) camRef->ShowSpeedLines(false);
    return;
  }
  Run(dt);
  SteerByControls(dt);
}

void Player_mine::Run(float dt) {
  engine::CharacterController* body = controller_.get();
  if (!body) return;
  // Landing cancels the fall, and while isjump is set it becomes a leap with upward velocity 5.
  if (groundedPlayer_ && playerVelocity_.y < 0) {
    playerVelocity_.y = 0;
    if (isjump) playerVelocity_.y = static_cast<float>(jumpForce_);
  }
  Vector3 direction = transform()->forward();
  // The drift is along world X, whatever way the body faces: x_ of 10 adds 0.4 to the direction.
  if (x_ != 0) direction += Vector3(x_ / 25, 0, 0);
  body->Move(direction * dt * speed);

  playerVelocity_.y += gravityValue_ * dt;
  body->Move(playerVelocity_ * dt * speed / 5);

  // From a normal speed of 18 this climbs by 2 a second and stops at 28 after 5 seconds.
  speed = Mathf::Clamp(speed + kSpeedRise * dt, normalspeedval_, normalspeedval_ + kSpeedHeadroom);
  if (camRef) camRef->ShowSpeedLines(normalspeedval_ / 1.2f <= speed);
  groundedPlayer_ = body->isGrounded();
}

void Player_mine::SteerByControls(float dt) {
  switch (Controls) {
    case controllerType::Touch: {
      if (engine::Input::touchCount() == 0) {
        Straighten(dt);
        return;
      }
      engine::Touch touch = engine::Input::GetTouch(0);
      // A finger resting on the screen keeps the cycle as it is.
      if (touch.phase != engine::TouchPhase::Moved) return;
      Steer(touch.deltaPosition.x, dt);
      return;
    }
    case controllerType::Arrows:
      if (!isleft_ && !isright_) {
        Straighten(dt);
        return;
      }
      // Left wins when both buttons are held; the keyboard case does the same.
      x_ = isleft_ ? -10.0f : 10.0f;
      Steer(x_, dt);
      return;
    case controllerType::Tilt: {
      float side = engine::Input::acceleration().x;
      if (side == 0) {
        Straighten(dt);
        return;
      }
      // Scaled so that Run's division by 25 gives the tilt back as drift; a tilt of 0.4 equals a
      // held key.
      x_ = side * 25;
      Steer(x_, dt);
      return;
    }
    case controllerType::KeyBoard: {
      bool left = engine::Input::GetKey(engine::KeyCode::LeftArrow);
      bool right = engine::Input::GetKey(engine::KeyCode::RightArrow);
      if (!left && !right) {
        Straighten(dt);
        return;
      }
      x_ = left ? -10.0f : 10.0f;
      Steer(x_, dt);
      return;
    }
  }
}

void Player_mine::Steer(float v, float dt) {
  if (!cycle) return;
  bool keys = Controls == controllerType::KeyBoard;
  float cycleLimit = keys ? kCycleYawLimitKeys : kCycleYawLimit;
  float bodyLimit = keys ? kBodyYawLimitKeys : kBodyYawLimit;
  float s = cycle_y * dt;
  Vector3 e = cycle->localEulerAngles();
  angleY_ = Wrap180(e.y);
  angleZ_ = Wrap180(e.z);
  yroteuler_ = Mathf::Clamp(angleY_, -cycleLimit, cycleLimit) + v * s;
  zroteuler_ = Mathf::Clamp(angleZ_, -kRollLimit, kRollLimit) - v * s;
  // At the limit the cycle keeps its last yaw and roll, and the camera its roll. With v 10,
  // cycle_y 5 and dt 0.02 the step is 1 degree, so a yaw of 24.5 would reach 25.5 and is not
  // applied under the limit of 25.
  if (-cycleLimit < yroteuler_ && yroteuler_ < cycleLimit) {
    cycle->SetLocalRotation(Quaternion::Euler(0, yroteuler_, zroteuler_));
    if (mainCameraSettings) {
      VirtualCamera* cam = mainCameraSettings.get();
      cam->dutch = Mathf::Clamp(cam->dutch, -kRollLimit, kRollLimit) - 0.5f * v * s;
    }
  }
  // Built from the cycle's yaw, not the body's own, so the body follows the cycle.
  angle_ = Mathf::Clamp(angleY_, -bodyLimit, bodyLimit) + v * s;
  transform()->SetRotation(Quaternion::Euler(0, angle_, 0));
}

void Player_mine::Straighten(float dt) {
  float t = cycle_y * dt;
  transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::identity(), t));
  if (cycle)
    cycle->SetLocalRotation(Quaternion::Slerp(cycle->localRotation(), Quaternion::identity(), t));
  if (mainCameraSettings) {
    VirtualCamera* cam = mainCameraSettings.get();
    // The cap keeps a long frame, over 0.2 seconds at a cycle_y of 5, from rolling the camera past
    // level.
    cam->dutch = Mathf::Lerp(cam->dutch, 0, Mathf::Min(t, 1.0f));
  }
  x_ = 0;
}

void Player_mine::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->transform()->CompareTag("Jump")) return;
  isjump = true;
  if (GameController::Instance) GameController::Instance->playJumpClip();
  // The delayed call checks this Ref before using it, in case the player is gone a second later.
  engine::Ref<Player_mine> self = this;
  Invoke(
      "resetjump",
      [self] {
        if (self) self->resetjump();
      },
      1);
}
