#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Ref.h"

// On a finish volume: the bursts that celebrate the bicycle crossing it.
class PlayFinishparticles : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> allparticles;

  void playparticles();
  // Shows and starts every system of the list; a finish gate's own list too.
  static void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
};
