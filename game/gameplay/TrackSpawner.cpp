/*
 * An unset template, or one that returns null, leaves this object without a track and raises no
 * error.
 */
#include "game/gameplay/TrackSpawner.h"

#include "engine/core/Transform.h"

using namespace engine;

void TrackSpawner::Awake() {
  if (!trackPrefab) return;
  GameObject* track = trackPrefab();
  if (!track) return;
  track->transform()->SetParent(transform(), false);
  track->transform()->SetLocalPosition(Vector3::zero());
  track->transform()->SetLocalRotation(Quaternion::identity());
}
