#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Ref.h"

// The particles that ride with the player's camera: speed lines while the
// cycle is fast, and the bursts of the finish.
class PlayerCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SpeedyParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> endingParticles;

  void playEndingParticles();
  void ShowSpeedLines(bool shown);
};
