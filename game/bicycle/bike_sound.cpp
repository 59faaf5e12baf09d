/*
 * Start creates one audio source for the skid clip, and Update starts or stops it from the state
 * of the wheel colliders. A flag per wheel remembers a skid in progress, so Play runs once as the
 * skid begins and not on every frame.
 */
#include "game/bicycle/bike_sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/state/SaveData.h"

using namespace engine;

void bike_sound::Start() {
  auto* source = gameObject()->AddComponent<AudioSource>();
  // A skid longer than the clip goes quiet, as Play is not repeated while its flag stays set.
  source->loop = false;
  source->playOnAwake = false;
  source->clip = skid;
  source->pitch = 1;
  source->volume = 1;
  skidSound = source;
  linkToBike = GetComponent<Bicycle_code>();
  // The squeal goes where the bicycle's other sounds go, and keeps quiet
  // with them when the player has turned sound off.
  if (Bicycle_code* b = linkToBike.get(); b && b->pedalingSound)
    source->outputAudioMixerGroup = b->pedalingSound->outputAudioMixerGroup;
  if (!SaveData::Instance().isSound) source->SetEnabled(false);
}

void bike_sound::Update() {
  Bicycle_code* b = linkToBike.get();
  AudioSource* source = skidSound.get();
  if (!b || !source) return;

  if (WheelCollider* rear = b->coll_rearWheel.get()) {
    float grip = rear->sidewaysFriction.stiffness;
    // Starting needs more than 5 km/h but stopping waits for 1 or for grip to return: a skid begun
    // at 6 still counts at 3 while stiffness stays under 0.5.
    if (grip < 0.5f && !isSkidingRear && b->bikeSpeed > 5 && !b->isReverseOn) {
      source->Play();
      isSkidingRear = true;
    } else if ((grip >= 0.5f && isSkidingRear) || b->bikeSpeed <= 1) {
      source->Stop();
      isSkidingRear = false;
    }
  }

  if (WheelCollider* front = b->coll_frontWheel.get()) {
    float brake = front->brakeTorque;
    if (brake >= b->frontBrakePower - 10 && !isSkidingFront && b->bikeSpeed > 5 &&
        !b->isReverseOn) {
      source->Play();
      isSkidingFront = true;
    } else if ((brake < b->frontBrakePower && isSkidingFront) || b->bikeSpeed <= 1) {
      source->Stop();
      isSkidingFront = false;
    }
  }
}
