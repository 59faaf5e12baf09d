/*
 * Turns the bicycle's trigger and collision contacts into stunts, respawn poses, camera tilts and
 * the end of a ride. Each entering collider is offered to one handler after another until one
 * claims it. A flip starts slow motion and swaps cameras, then hands over to a routine, IkReset or
 * CameraReset, and both finish in EndStunt. The finish and dead zone share GameManager's showStats
 * with the game controller, so neither acts while a result is already pending.
 */
#include "game/gameplay/TriggerManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "game/gameplay/PlayFinishparticles.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

using namespace engine;

// Looks up only the references not already assigned. The stunt camera is switched off last and
// stays hidden until Flip needs it.
void TriggerManager::Start() {
  if (!_bicycle) _bicycle = GetComponent<Bicycle_code>();
  if (!stuntCamera)
    if (GameObject* g = GameObject::FindWithTag("StuntCamera"))
      stuntCamera = g->GetComponent<Animator>();
  if (!mainCamera)
    if (GameObject* g = GameObject::FindWithTag("MainCamera"))
      mainCamera = g->GetComponent<Camera>();
  if (!playerAnimator) playerAnimator = GetComponentInChildren<Animator>(true);
  if (!bikeLogicScript) bikeLogicScript = GetComponentInChildren<biker_logic_mecanim>(true);
  if (!pedalControls) pedalControls = GetComponentInChildren<PedalControls>(true);
  if (!stuntVoiceOverSourse) stuntVoiceOverSourse = GetComponent<AudioSource>();
  if (stuntCamera) stuntCamera->gameObject()->SetActive(false);
}

// Only the position follows the bicycle; Flip sets the heading, and the camera's own animation
// does the turning.
void TriggerManager::Update() {
  if (stuntState && stuntCamera) stuntCamera->transform()->SetPosition(transform()->position());
}

void TriggerManager::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // The chain stops at the first true, so one volume triggers one reaction. Opponent comes last as
  // it tests the root's tag, not the collider's own.
  Flip(other) || ResetPoint(other) || SlopeView(other) || Finish(other) || DeadZone(other) ||
      Opponent(other);
}

void TriggerManager::OnCollisionEnter(const Collision& collision) {
  GameObject* g = collision.gameObject;
  if (!g) return;
  // The order must match objectHitClips: "Football" is index 1 and plays the second clip. A
  // shorter list leaves the later props silent.
  const char* tags[] = {"Box", "Football", "Bowlingpin"};
  for (size_t i = 0; i < 3; ++i)
    if (g->CompareTag(tags[i]) && i < objectHitClips.size()) PlayClip(objectHitClips[i]);
}

void TriggerManager::PlayClip(AudioClip* clip) {
  if (clip && stuntVoiceOverSourse) stuntVoiceOverSourse->PlayOneShot(clip);
}

void TriggerManager::playSound() {
  if (stuntClips.empty()) return;
  // The upper bound is exclusive, so the size itself can be passed; the empty check above keeps
  // the range valid.
  PlayClip(stuntClips[Random::Range(0, static_cast<int>(stuntClips.size()))]);
}

// Returns true for a ramp even when no flip starts, so the other handlers do not see the volume. A
// bicycle at 35 clears the off-road gate of 30 but not the usual 45.
bool TriggerManager::Flip(Collider* other) {
  if (!other->CompareTag("BackFlip")) return false;
  if (isFlip) return true;
  GameManager& gm = GameManager::Instance();
  const bool offroad = gm.currentGameMode == GameMode::Offroad;
  const float gate = offroad ? kOffroadFlipSpeed : kFlipSpeed;
  if (!_bicycle || _bicycle->bikeSpeed < gate) return true;

  gm.flipCount += 1;
  if (mainCamera) mainCamera->SetEnabled(false);
  if (stuntCamera) {
    Transform* cam = stuntCamera->transform();
    cam->SetRotation(Quaternion::LookRotation(transform()->forward()));
    cam->SetPosition(transform()->position());
    stuntCamera->gameObject()->SetActive(true);
    stuntState = true;
    isFlip = true;
    // Off-road flips get a fixed forward velocity of 15, replacing whatever the body had on entry.
    if (offroad)
      if (Rigidbody* body = GetComponent<Rigidbody>())
        body->SetVelocity(transform()->forward() * 15.0f);
    stuntCamera->Play(Random::Range(0, 2) == 0 ? "RotateLeftAnim" : "RotateRightAnim");
  }
  const int k = Random::Range(0, 7);
  lastStunt_ = k;
  Invoke(
      "playSound", [this] { playSound(); }, 0.5f);
  // Draws 0 to 5 are rider animations: 0 to 2 release useFootOnly, 3 to 5 release useIk, and
  // IkReset restores both. Draw 6 turns the bicycle itself and needs only the camera put back.
  if (k <= 5) {
    if (playerAnimator) playerAnimator->SetInteger("StuntAnim", k);
    if (bikeLogicScript) {
      if (k <= 2)
        bikeLogicScript->useFootOnly = false;
      else
        bikeLogicScript->useIk = false;
    }
    StartRoutine(IkReset(), "IkReset");
  } else {
    StartRoutine(CameraReset(), "CameraReset");
    if (pedalControls) pedalControls->BackFlip();
  }
  Time::timeScale = kStuntTimeScale;
  return true;
}

// Undoes what Flip did to cameras and time. The stunt camera is moved to the main camera's
// position before it is hidden.
void TriggerManager::EndStunt() {
  stuntState = false;
  if (stuntCamera) {
    if (mainCamera) stuntCamera->transform()->SetPosition(mainCamera->transform()->position());
    stuntCamera->gameObject()->SetActive(false);
  }
  if (mainCamera) mainCamera->SetEnabled(true);
  // A ride that ended during the flip froze the game for its result panel;
  // only the stunt's own slow motion is lifted here.
  if (Time::timeScale == kStuntTimeScale) Time::timeScale = 1;
}

// The wait runs on game time, so 1.4 seconds at a scale of 0.4 last about 3.5 real seconds. The
// value -1 lies outside the drawn stunts 0 to 5 and clears the animator's choice.
Routine TriggerManager::IkReset() {
  co_await Seconds(1.4f);
  isFlip = false;
  if (bikeLogicScript) {
    bikeLogicScript->useIk = true;
    bikeLogicScript->useHandOnly = true;
    bikeLogicScript->useFootOnly = true;
  }
  if (playerAnimator) playerAnimator->SetInteger("StuntAnim", -1);
  EndStunt();
}

Routine TriggerManager::CameraReset() {
  // The bicycle's back flip keeps its pace in real time whatever the slow
  // motion, and so does its camera.
  co_await RealSeconds(0.5f);
  // The flip flag is released after half a second, but the stunt camera stays until 4.5 real
  // seconds have passed.
  isFlip = false;
  co_await RealSeconds(4.0f);
  EndStunt();
}

// Moves the respawn pose to this volume, raised by half a unit so that the bicycle is not placed
// at the marker's own height.
bool TriggerManager::ResetPoint(Collider* other) {
  if (!other->CompareTag("ResetPoint")) return false;
  if (_bicycle) {
    Transform* t = other->transform();
    _bicycle->resetPos = t->position() + Vector3::up() * 0.5f;
    _bicycle->resetRotation = t->rotation();
  }
  PlayClip(checkpointclip);
  return true;
}

// Entering and leaving share one handler: the exit tag sets the same offsets back to 0. The volume
// counts as handled even without a follow camera.
bool TriggerManager::SlopeView(Collider* other) {
  bool enter = other->CompareTag("SlopeEnter");
  if (!enter && !other->CompareTag("SlopeExit")) return false;
  BikeCamera* follow = mainCamera ? mainCamera->GetComponent<BikeCamera>() : nullptr;
  if (follow) {
    follow->tempAngle = enter ? 10 : 0;
    follow->tempDis = 0;
    follow->tempHeight = enter ? 1 : 0;
  }
  return true;
}

bool TriggerManager::Finish(Collider* other) {
  if (!other->CompareTag("Finish")) return false;
  GameManager& gm = GameManager::Instance();
  if (gm.showStats) return true;
  if (_bicycle) {
    for (auto* s :
         {&_bicycle->pedalingSound, &_bicycle->pedalingIdleSound, &_bicycle->collisionSound})
      if (*s) (*s)->Stop();
  }
  if (auto* particles = other->GetComponent<PlayFinishparticles>()) particles->playparticles();
  // Set before LevelComplete so that a second finish contact returns early above.
  gm.showStats = true;
  if (Tovra_GameController::instance) Tovra_GameController::instance->LevelComplete();
  return true;
}

// A dead zone restarts the ride instead of failing it. The flag blocks repeated contacts until
// RevivePlayer clears it.
bool TriggerManager::DeadZone(Collider* other) {
  if (!other->CompareTag("DeadZone")) return false;
  GameManager& gm = GameManager::Instance();
  if (gm.showStats) return true;
  gm.showStats = true;
  if (Tovra_GameController::instance) Tovra_GameController::instance->RevivePlayer();
  return true;
}

bool TriggerManager::Opponent(Collider* other) {
  if (!other->transform()->root()->gameObject()->CompareTag("Opponent")) return false;
  if (!objectHitClips.empty())
    PlayClip(objectHitClips[Random::Range(0, static_cast<int>(objectHitClips.size()))]);
  return true;
}
