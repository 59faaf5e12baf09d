/*
 * Switches on and starts each particle system of a list, skipping empty slots; other classes share
 * the static helper.
 */
#include "game/gameplay/PlayFinishparticles.h"

#include "engine/core/GameObject.h"

void PlayFinishparticles::PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& p : systems)
    if (p) {
      p->gameObject()->SetActive(true);
      p->Play();
    }
}

void PlayFinishparticles::playparticles() {
  PlayAll(allparticles);
}
