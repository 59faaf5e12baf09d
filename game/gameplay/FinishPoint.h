#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Ref.h"

// On a finish gate: its own fireworks, for whatever wants the gate to cheer.
class FinishPoint : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> allPartocles;

  void playParticles();
};
