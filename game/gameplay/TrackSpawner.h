#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// Builds its track from the template when it is created, as a child at its
// own origin.
class TrackSpawner : public engine::Behaviour {
 public:
  std::function<engine::GameObject*()> trackPrefab;

 protected:
  void Awake() override;
};
