/*
 * Rolls the wheels at the rider's speed and turns trigger contacts, told apart by tag, into the
 * end of a ride. A hurdle stops the ride at once, throws a ragdoll and tips the cycle over, but
 * reports the failure to GameController only after a delay. A dead zone reports it directly. The
 * finish frees the camera and leaves the rest to a callback run from the screen fade.
 * GameController's isStartgame is shared state: crashes and dead zones count only while it is set,
 * and both a crash and the finish clear it.
 */
#include "game/extreme/CycleHandler.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Vibration.h"
#include "game/boot/ScreenFader.h"
#include "game/extreme/ExtremeFinishPoint.h"
#include "game/extreme/GameController.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace {

bool RideRunning() {
  return GameController::Instance && GameController::Instance->isStartgame;
}

}  // namespace

void CycleHandler::Start() {
  // The radius is copied once, so a later change to wheelRadius alters the wheel's turning but not
  // the pivot used by FallOver.
  distToground_ = wheelRadius;
}

void CycleHandler::Update() {
  if (!wheelrotation) return;
  // The wheels turn with the ground going by under them.
  float speed = 0;
  if (GameController::Instance && GameController::Instance->CommonPlayerMineScript) {
    Player_mine* rider = GameController::Instance->CommonPlayerMineScript.get();
    if (rider->isStartRuning) speed = rider->speed;
  }
  // Distance rolled over radius gives radians. At speed 10, radius 0.34 and a 0.02 s frame that is
  // 0.2 / 0.34 = 0.59 rad, about 34 degrees. The 0.05 floor keeps a zero radius from dividing by
  // zero.
  float degrees =
      engine::Time::deltaTime * speed / std::max(wheelRadius, 0.05f) * engine::Mathf::Rad2Deg;
  for (engine::Transform* wheel : wheelrotation->children())
    wheel->Rotate(engine::Vector3(degrees, 0, 0), engine::Space::Self);
}

void CycleHandler::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Transform* t = other->transform();
  if (t->CompareTag("Hurdle")) {
    Crash();
  } else if (t->CompareTag("FinalPosition")) {
    Finish(other);
  } else if (t->CompareTag("DeadZone")) {
    // Only a ride still going can fall; one that has ended stays ended.
    if (RideRunning()) GameController::Instance->Failed();
  }
}

void CycleHandler::Crash() {
  if (isCollisionDetection_ || !RideRunning()) return;
  isCollisionDetection_ = true;
  if (characterPlayerHands) characterPlayerHands->SetActive(false);
  GameController* gc = GameController::Instance;
  if (ragallPrefab) {
    engine::GameObject* doll = ragallPrefab();
    if (doll) {
      ragdoll_ = doll;
      doll->transform()->SetParent(nullptr, true);
      // The offset is along world axes, not the cycle's own, so the doll starts 3 up and 5 along
      // +z whichever way the cycle faces.
      doll->transform()->SetPositionAndRotation(transform()->position() + engine::Vector3(0, 3, 5),
                                                transform()->rotation());
      doll->SetActive(true);
    }
  }
  // Cleared now rather than in GameEnd, so that a dead zone or finish line touched during
  // kFailDelay cannot settle the ride first.
  gc->isStartgame = false;
  if (gc->CommonPlayerMineScript) gc->CommonPlayerMineScript->isStartRuning = false;
  StartRoutine(FallOver(), "FallOver");
  engine::Ref<CycleHandler> self = this;
  Invoke(
      "GameEnd",
      [self] {
        // The callback runs later, so it checks that the cycle still exists before using it.
        if (self) self->GameEnd();
      },
      kFailDelay);
  if (engine::GameObject* doll = ragdoll_.get()) {
    rb_ragdol_ = doll->GetComponent<engine::Rigidbody>();
    if (rb_ragdol_)
      rb_ragdol_->AddForce(engine::Vector3::forward() * kRagdollPush, engine::ForceMode::Impulse);
    for (engine::Rigidbody* rb : doll->GetComponentsInChildren<engine::Rigidbody>()) {
      // A kinematic body does not respond to forces, so this comes before the push. With the mass
      // at 10, the impulse of 300 adds 30 units of speed to each bone.
      rb->SetIsKinematic(false);
      // Bones as heavy as the enemies' (their push is tuned for that), so a
      // light forearm is not shot out of sight.
      rb->SetMass(kRagdollBoneMass);
      rb->AddForce(engine::Vector3::forward() * kRagdollBonePush, engine::ForceMode::Impulse);
    }
  }
}

engine::Routine CycleHandler::FallOver() {
  // About the line where the tyres touch the ground, slowly at first and
  // faster as it goes, like a weight tipping past its balance.
  engine::Transform* t = transform();
  // Axis and ground point are taken once, before the first turn. Read again each frame, they would
  // move with the tilting cycle.
  const engine::Vector3 axis = t->forward();
  const engine::Vector3 ground = t->position() - t->up() * distToground_;
  float turned = 0;
  for (float time = 0; time < kFallSeconds;) {
    co_await engine::NextFrame();
    // The clamp makes the last step land on exactly kLieDegrees, however long the frame was.
    time = engine::Mathf::Min(time + engine::Time::deltaTime, kFallSeconds);
    float u = time / kFallSeconds;
    float angle = kLieDegrees * u * u;
    // RotateAround adds to the present pose, so only the difference is passed. Halfway, u = 0.5
    // gives 80 * 0.25 = 20 degrees; the second half adds the other 60.
    t->RotateAround(ground, axis, angle - turned);
    turned = angle;
  }
}

void CycleHandler::GameEnd() {
  if (GameController::Instance) {
    // The crash already stopped the ride; the failure still has to be told.
    GameController::Instance->Failed();
  }
}

void CycleHandler::Finish(engine::Collider* other) {
  // finishing_ covers the time until the fade calls back, isFinished_ the time after, so a second
  // contact cannot start another fade.
  if (isFinished_ || finishing_) return;
  finishing_ = true;
  if (mainCameraSettings) {
    mainCameraSettings->Follow = nullptr;
    mainCameraSettings->LookAt = nullptr;
  }
  engine::Ref<CycleHandler> self = this;
  engine::Ref<engine::Collider> trigger = other;
  auto middle = [self, trigger] {
    if (self) self->FinshScerioCall(trigger.get());
  };
  if (ScreenFader::Instance)
    ScreenFader::Instance->FadeInOut(kFinishFade, 0, middle);
  else
    middle();
}

void CycleHandler::FinshScerioCall(engine::Collider* other) {
  isFinished_ = true;
  if (GameController::Instance) GameController::Instance->isStartgame = false;
  if (other)
    if (auto* finish = other->GetComponent<ExtremeFinishPoint>()) finish->PlayFinishparticles();
  GameManager::Instance().showStats = true;
}

void CycleHandler::GroundCheck() {
  engine::Vector3 from = wheelrotation ? wheelrotation->position() : transform()->position();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit)) return;
  if (!hit.collider || !hit.collider->transform()->CompareTag("Ground")) return;
  // Two thresholds keep the state from flickering: above 12 the cycle counts as jumped, below 7 as
  // landed, and between them, at 9 say, it stays as it was. The vibration therefore comes once per
  // landing.
  if (hit.distance > 12 && !isJumped_) {
    isJumped_ = true;
    IsGrounded_ = false;
  } else if (hit.distance < 7 && isJumped_) {
    isJumped_ = false;
    IsGrounded_ = true;
    if (SaveData::Instance().isVibration) engine::Vibration::Vibrate(100);
  }
}
