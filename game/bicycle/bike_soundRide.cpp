#include "game/bicycle/bike_soundRide.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

using namespace engine;

namespace {

// A loud ground rings out more than a soft one at the same speed.
float SurfaceGain(GroundSurface::Kind k) {
  switch (k) {
    case GroundSurface::Kind::Gravel:
      return 1.1f;
    case GroundSurface::Kind::Wood:
      return 1.0f;
    case GroundSurface::Kind::Dirt:
      return 0.9f;
    case GroundSurface::Kind::Concrete:
      return 0.85f;
    case GroundSurface::Kind::Asphalt:
      return 0.75f;
    case GroundSurface::Kind::Sand:
    case GroundSurface::Kind::Grass:
      return 0.65f;
  }
  return 1;
}

}  // namespace

float bike_soundRide::SpeedLevel(float v, float loud) {
  if (!(v > 0) || !(loud > 0)) return 0;
  float x = v / loud;
  // Quadratic while slow, levelling off above `loud`: x² / (1 + x²) × 2 is
  // 1 at x = 1 and never above 2; clamp it to full there.
  return std::min(1.0f, 2 * x * x / (1 + x * x));
}

void bike_soundRide::Start() {
  if (!linkToBike) linkToBike = GetComponent<Bicycle_code>();
  if (!SaveData::Instance().isSound)
    for (AudioSource* s :
         {rollingSound.get(), windSound.get(), brakeSound.get(), landingSound.get()})
      if (s) s->SetEnabled(false);
  surface_ = defaultSurface;
  for (AudioSource* s : {rollingSound.get(), windSound.get(), brakeSound.get()})
    if (s) {
      s->loop = true;
      s->volume = 0;
    }
  if (Bicycle_code* b = linkToBike.get()) wasCrashed_ = b->crashed;
}

GroundSurface::Kind bike_soundRide::GroundUnder() const {
  Bicycle_code* b = linkToBike.get();
  for (WheelCollider* w : {b->coll_rearWheel.get(), b->coll_frontWheel.get()}) {
    WheelHit hit;
    if (!w || !w->GetGroundHit(hit) || !hit.collider) continue;
    if (auto* g = hit.collider->GetComponentInParent<GroundSurface>()) return g->kind;
    return defaultSurface;
  }
  return surface_;
}

float bike_soundRide::ListenerGain() {
  if (!listener_) {
    listenerSearch_ -= Time::unscaledDeltaTime;
    if (listenerSearch_ > 0) return listenerGain_;
    listenerSearch_ = 1;  // a scene without a listener is not searched every frame
    listener_ = FindObjectOfType<AudioListener>();
    if (!listener_) return 1;
  }
  float d = Vector3::Distance(listener_->transform()->position(), transform()->position());
  if (d <= nearDistance) return 1;
  return std::pow(nearDistance / d, 1.3f);
}

void bike_soundRide::Follow(AudioSource* source, float target, float dt) {
  if (!source) return;
  source->volume = Mathf::MoveTowards(source->volume, target, fadePerSecond * dt);
  if (source->volume > 0.001f) {
    if (!source->isPlaying()) source->Play();
  } else if (source->isPlaying()) {
    source->Stop();
  }
}

void bike_soundRide::Update() {
  Bicycle_code* b = linkToBike.get();
  if (!b) return;
  const float dt = Time::unscaledDeltaTime;
  Rigidbody* body = b->cycleRB();
  const Vector3 velocity = body ? body->velocity() : Vector3::zero();
  // The speed the rider reads on the HUD; the body's own velocity only for falls.
  const float v = std::fabs(b->bikeSpeed) / 3.6f;
  WheelCollider* front = b->coll_frontWheel.get();
  WheelCollider* rear = b->coll_rearWheel.get();
  const bool grounded = (front && front->isGrounded()) || (rear && rear->isGrounded());
  // Frozen or showing its results, the world stands still: so does its sound.
  const bool still =
      Time::timeScale <= 0 || GameManager::Instance().showStats || (body && body->isKinematic());
  listenerGain_ = ListenerGain();
  const float gain = listenerGain_;

  // Tyres: the ground's own loop, swapped when the ground changes.
  if (grounded) {
    GroundSurface::Kind now = GroundUnder();
    if (now != surface_) {
      surface_ = now;
      if (AudioSource* roll = rollingSound.get(); roll && roll->isPlaying()) {
        roll->clip = rollingClips[static_cast<size_t>(surface_)];
        roll->Play();
      }
    }
  }
  rollingTarget_ = grounded && !b->crashed && !still
                       ? SpeedLevel(v, loudSpeed) * rollingVolume * SurfaceGain(surface_) * gain
                       : 0;
  if (AudioSource* roll = rollingSound.get()) {
    AudioClip* want = rollingClips[static_cast<size_t>(surface_)].get();
    if (roll->clip.get() != want) roll->clip = want;
    // Boards knock once each: their loop runs at the rate the wheel meets them.
    roll->pitch = surface_ == GroundSurface::Kind::Wood ? std::clamp(v / 1.8f, 0.4f, 3.0f)
                                                        : std::clamp(0.65f + v / 18, 0.6f, 1.6f);
    Follow(roll, want ? rollingTarget_ : 0, dt);
  }

  // Wind: nothing at walking pace, a rush at speed, in the air as well.
  float wind = still ? 0 : Mathf::Clamp01((v - 2) / (loudSpeed * 1.3f));
  if (AudioSource* w = windSound.get()) {
    w->pitch = std::clamp(0.8f + v / 40, 0.8f, 1.5f);
    Follow(w, wind * wind * windVolume * gain, dt);
  }

  // Brakes rub only while a braked tyre turns on the ground.
  float brake = 0;
  if (const ControlHub* hub = b->controlHub.get(); hub && !b->crashed && !b->isReverseOn) {
    if (hub->Vertical < 0 && front && front->isGrounded()) brake = -hub->Vertical;
    if (hub->rearBrakeOn && rear && rear->isGrounded()) brake = std::max(brake, 0.7f);
  }
  if (AudioSource* s = brakeSound.get()) {
    s->pitch = std::clamp(0.8f + v / 30, 0.8f, 1.3f);
    Follow(s, still || v < 1 ? 0 : brake * Mathf::Clamp01(v / loudSpeed) * brakeVolume * gain, dt);
  }

  // The pedalling loops the bicycle plays: the chain runs with the cranks,
  // the freewheel's pawls click with the rear wheel.
  if (AudioSource* chain = b->pedalingSound.get()) {
    chain->pitch = std::clamp(0.7f + v / 9, 0.7f, 2.0f);
    chain->volume = chainVolume * (0.6f + 0.4f * Mathf::Clamp01(v / loudSpeed)) * gain;
  }
  if (AudioSource* hub = b->pedalingIdleSound.get()) {
    float revs = rear ? std::fabs(rear->rpm()) / 60 : 0;
    if (!(revs > 0) && rear && rear->radius > 0) revs = v / (2 * Mathf::PI * rear->radius);
    hub->pitch = std::clamp(revs * 0.75f, 0.35f, 3.0f);
    hub->volume = freewheelVolume * gain;
  }

  // Landings: how hard by how fast it was falling when the wheels met the ground.
  if (!grounded && !still) {
    airSeconds_ += Time::deltaTime;
    fallSpeed_ = std::max(fallSpeed_, -velocity.y);
  } else {
    if (grounded && airSeconds_ >= landingAirSeconds && fallSpeed_ > 0.8f && !b->crashed)
      if (AudioSource* s = landingSound.get())
        s->PlayOneShot(landingClip.get(),
                       (0.25f + 0.75f * Mathf::Clamp01((fallSpeed_ - 0.8f) / 5)) * gain);
    airSeconds_ = 0;
    fallSpeed_ = 0;
  }

  // The crash itself, once, as the rider goes down.
  if (b->crashed && !wasCrashed_)
    if (AudioSource* s = b->collisionSound.get()) {
      s->volume = gain;
      s->Play();
    }
  wasCrashed_ = b->crashed;
}
