/*
 * Plays the finish bursts and switches the speed lines only when their state changes.
 */
#include "game/extreme/PlayerCamera.h"

void PlayerCamera::playEndingParticles() {
  for (const auto& p : endingParticles)
    if (p) p->Play();
}

void PlayerCamera::ShowSpeedLines(bool shown) {
  if (SpeedyParticles && SpeedyParticles->activeSelf() != shown) SpeedyParticles->SetActive(shown);
}
