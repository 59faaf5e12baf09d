/*
 * Each physics step tests the rear wheel for a sideways slide and the front wheel for full
 * braking, and hands a contact to Mark. Both wheels share `hit` and the last mark position, so
 * Mark has to run straight after the GetGroundHit that filled `hit`.
 */
#include "game/bicycle/skidMarks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/state/SaveData.h"

using namespace engine;

void skidMarks::Start() {
  if (AudioSource* source = skidSound.get(); source && !SaveData::Instance().isSound)
    source->SetEnabled(false);
}

void skidMarks::FixedUpdate() {
  Bicycle_code* b = linkToBike.get();
  if (!b) return;
  AudioSource* source = skidSound.get();

  WheelCollider* rear = b->coll_rearWheel.get();
  if (rear && rear->sidewaysFriction.stiffness < 0.5f && b->bikeSpeed > 10 && !b->isReverseOn &&
      rear->GetGroundHit(hit)) {
    // Mark comes first in the condition so that decals appear even without a sound source. The
    // very first mark returns false, so the sound waits for the next one.
    if (Mark(1) && source && !source->isPlaying()) source->Play();
  } else if (source && source->isPlaying()) {
    source->Stop();
  }

  WheelCollider* front = b->coll_frontWheel.get();
  if (front && front->brakeTorque >= b->frontBrakePower && b->bikeSpeed > 1 &&
      front->GetGroundHit(hit))
    Mark(0.6f);
}

bool skidMarks::Mark(float scale) {
  // A hair above the ground, so the decal lies on it rather than in it.
  skidMarkPos = hit.point + Vector3(0, 0.02f, 0);
  // Zero means no mark yet: the very first contact has nothing to point at.
  bool streak = lastSkidMarkPos != Vector3::zero();
  if (streak) {
    // Runs from the new mark back to the last one, which makes the decal face the trail behind it.
    relativePos = lastSkidMarkPos - skidMarkPos;
    rotationToLastSkidmark = Quaternion::LookRotation(relativePos);
    if (skidMarkDecal) {
      if (GameObject* decal = skidMarkDecal()) {
        decal->transform()->SetPositionAndRotation(skidMarkPos, rotationToLastSkidmark);
        decal->transform()->SetLocalScale(Vector3::one() * scale);
      }
    }
  }
  lastSkidMarkPos = skidMarkPos;
  return streak;
}
