/*
 * Runs one track trigger, whose triggerType selects the reaction when the player's bicycle enters.
 * PlayerOf filters the contacts first, so props and other riders set nothing off. Most reactions
 * happen at once; the camera shot and the finish also schedule a delayed second step that
 * completes them. Results reach the rest of the game through Tovra_GameController and GameManager,
 * and the controller may be absent, in which case the local effects still play.
 */
#include "game/gameplay/TriggerWork.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RawImage.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/ControlHub.h"
#include "game/gameplay/SnapshotCamera.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

using namespace engine;

void TriggerWork::Start() {
  _gamemanager = &GameManager::Instance();
}

// Uses the collider's attached body, or else climbs the parents to the first Rigidbody. Only that
// body's object is tested for the tag, so a tag on a child part does not count. The result is the
// object on which handlers look for Bicycle_code.
GameObject* TriggerWork::PlayerOf(Collider* other) {
  if (!other) return nullptr;
  Rigidbody* body = other->attachedRigidbody();
  for (Transform* t = other->transform(); !body && t; t = t->parent())
    body = t->GetComponent<Rigidbody>();
  if (!body || !body->gameObject()->CompareTag("Player")) return nullptr;
  return body->gameObject();
}

void TriggerWork::PlayClip(AudioClip* clip) {
  AudioSource* source = GetComponent<AudioSource>();
  if (source && clip) source->PlayOneShot(clip);
}

// Switching the box off makes the trigger single-use while its object, sounds and children stay
// alive.
void TriggerWork::DisableBox() {
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

GameObject* TriggerWork::FirstChild() const {
  Transform* t = transform();
  return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

void TriggerWork::OnTriggerEnter(Collider* other) {
  GameObject* player = PlayerOf(other);
  if (!player) return;
  // Covers a contact that arrives before Start has run, since some handlers use the pointer
  // without a test.
  if (!_gamemanager) _gamemanager = &GameManager::Instance();
  switch (triggerType) {
    case TriggerType::Barrier:
      return Barrier();
    case TriggerType::CheckPoint:
      return Checkpoint(player);
    case TriggerType::CCTV:
      return Cctv();
    case TriggerType::Stone:
      return Stone();
    case TriggerType::Coins:
      return Coins();
    case TriggerType::Finish:
      return FinishLine(player);
    case TriggerType::Water:
      return Water();
    case TriggerType::RoadWater:
      return RoadWater();
    default:
      return;
  }
}

void TriggerWork::OnTriggerExit(Collider* other) {
  if (triggerType != TriggerType::RoadWater) return;
  // The test is the same as on the way in: the bicycle's colliders sit on
  // parts below the object that carries its tag.
  if (!PlayerOf(other)) return;
  // Ends the sound that RoadWater started on entry; the other trigger types have nothing to undo
  // on exit.
  if (AudioSource* source = GetComponent<AudioSource>()) source->Stop();
}

void TriggerWork::Barrier() {
  fired_ = true;
  PlayClip(BarrierOpenSound);
  if (GameObject* gate = FirstChild())
    if (auto* animator = gate->GetComponent<Animator>()) animator->Play("Open");
  DisableBox();
}

// The marker disappears at once, but the object lives two more seconds so that its clip and
// particles can be noticed. The respawn pose moves only if PlayerSpawnposition is set and the
// player carries a Bicycle_code.
void TriggerWork::Checkpoint(GameObject* player) {
  fired_ = true;
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  if (GameObject* flags = FirstChild()) flags->SetActive(false);
  PlayClip(CheckPoint);
  if (PlayerSpawnposition)
    if (auto* bike = player->GetComponent<Bicycle_code>()) {
      bike->resetPos = PlayerSpawnposition->position();
      bike->resetRotation = PlayerSpawnposition->rotation();
    }
  if (PickParticle) PickParticle->SetActive(true);
  Destroy(gameObject(), 2);
}

// Shows the bicycle through the track camera in slow motion, with the picture on the controller's
// CameraRawImage. Whatever is switched here, from the listener to the follow camera, has its
// counterpart in CamDelay, so a change to one needs the same change in the other. The oncetime
// flag keeps further colliders of the same bicycle from starting the shot again.
void TriggerWork::Cctv() {
  if (oncetime) return;
  oncetime = fired_ = true;
  if (auto* listener = GetComponent<AudioListener>()) listener->SetEnabled(true);
  PlayClip(CameraCaptureSound);
  Time::timeScale = kCameraTimeScale;
  if (GameObject* child = FirstChild())
    if (auto* snap = child->GetComponent<SnapshotCamera>()) snap->TakeSnapshot();
  if (CCTC_Cam) CCTC_Cam->SetEnabled(true);
  if (Tovra_GameController* c = Tovra_GameController::instance.get()) {
    if (RawImage* screen = c->gameplay_UI.CameraRawImage.get()) {
      if (CCTC_Cam) screen->texture = CCTC_Cam->targetTexture.get();
      screen->SetEnabled(true);
      if (screen->transform()->childCount() > 0)
        screen->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
    if (c->bikeCamera) c->bikeCamera->gameObject()->SetActive(false);
  }
  Invoke(
      "CamDelay", [this] { CamDelay(); }, 0.7f);
}

void TriggerWork::CamDelay() {
  // A ride that ended meanwhile froze the game for its panel: only the
  // camera's own slow motion is lifted.
  if (Time::timeScale == kCameraTimeScale) Time::timeScale = 1;
  if (CCTC_Cam) CCTC_Cam->SetEnabled(false);
  if (auto* listener = GetComponent<AudioListener>()) listener->SetEnabled(false);
  if (Tovra_GameController* c = Tovra_GameController::instance.get()) {
    if (RawImage* screen = c->gameplay_UI.CameraRawImage.get()) {
      screen->SetEnabled(false);
      if (screen->transform()->childCount() > 0)
        screen->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
    if (c->bikeCamera) c->bikeCamera->gameObject()->SetActive(true);
  }
}

// The stones hang still as kinematic bodies until this releases them. WakeUp comes after the
// switch, so that a sleeping body starts to fall at once. Empty slots and stones without a
// Rigidbody are passed over.
void TriggerWork::Stone() {
  fired_ = true;
  if (Tovra_GameController::instance) Tovra_GameController::instance->LandSlidingIndicator();
  DisableBox();
  PlayClip(LandSlidingSound);
  for (auto& stone : Stones)
    if (stone)
      if (auto* body = stone->GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->WakeUp();
      }
}

// The object remains for a second after pickup to let the sound and particles play, and a bicycle
// has several colliders, so OneTime is what keeps one coin from paying twice.
void TriggerWork::Coins() {
  if (OneTime) return;
  OneTime = fired_ = true;
  PlayClip(CoinsCollect);
  if (CoinsPickParticles) CoinsPickParticles->SetActive(true);
  if (GameObject* coin = FirstChild()) coin->SetActive(false);
  if (Tovra_GameController::instance) Tovra_GameController::instance->Coin(kCoinValue);
  Destroy(gameObject(), 1);
}

// Stops the ride in two steps: the rear brake goes on now, and KinematicDelay fixes the body in
// place a second later, leaving the bicycle time to roll out. It does not test showStats itself;
// LevelComplete ignores a repeated call.
void TriggerWork::FinishLine(GameObject* player) {
  fired_ = true;
  if (auto* bike = player->GetComponent<Bicycle_code>()) {
    _bicycle = bike;
    for (auto* s : {&bike->pedalingSound, &bike->pedalingIdleSound, &bike->collisionSound})
      if (*s) (*s)->Stop();
    if (bike->controlHub) bike->controlHub->rearBrakeOn = true;
    Invoke(
        "KinematicDelay", [this] { KinematicDelay(); }, 1);
  }
  PlayClip(FinishParticleSound);
  DisableBox();
  // Set before LevelComplete, so the minute countdown sees a finished ride and ends without
  // failing it.
  _gamemanager->showStats = true;
  if (FinishParticles) FinishParticles->SetActive(true);
  if (Tovra_GameController* c = Tovra_GameController::instance.get()) {
    if (c->Controlls) c->Controlls->SetActive(false);
    c->LevelComplete();
  }
}

// A kinematic body no longer answers to forces or gravity, so the bicycle stays where it came to
// rest.
void TriggerWork::KinematicDelay() {
  if (!_bicycle) return;
  if (auto* body = _bicycle->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
}

// Revives the rider without ending the ride. The box stays enabled, so falling in again works the
// same way.
void TriggerWork::Water() {
  fired_ = true;
  PlayClip(WaterSplashSound);
  if (Tovra_GameController::instance) Tovra_GameController::instance->RevivePlayer();
}

// Plays the source's own clip through Play, not PlayClip, and leaves it running until
// OnTriggerExit stops it.
void TriggerWork::RoadWater() {
  fired_ = true;
  if (AudioSource* source = GetComponent<AudioSource>()) source->Play();
  _gamemanager->isWaterEnter = true;
}
