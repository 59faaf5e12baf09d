#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Ref.h"

// The finish line of an extreme level: the player riding through it wins.
class ExtremeFinishPoint : public engine::Behaviour {
 public:
  // Confetti at the line, played in the middle of the finish fade.
  std::vector<engine::Ref<engine::ParticleSystem>> finishParticles;

  void PlayFinishparticles();

  void OnTriggerEnter(engine::Collider* other) override;
};
