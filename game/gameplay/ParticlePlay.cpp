/*
 * Switches on a list of effect objects when something tagged "Player" enters the trigger.
 */
#include "game/gameplay/ParticlePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/ParticleSystem.h"
#include "engine/physics/Collider.h"

using namespace engine;

void ParticlePlay::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  for (const auto& g : particles) {
    if (!g) continue;
    // Switched on before Play, since the effect may be inactive; objects without a particle system
    // are just shown.
    g->SetActive(true);
    if (auto* ps = g->GetComponent<ParticleSystem>()) ps->Play();
  }
}
