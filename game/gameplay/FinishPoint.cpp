/*
 * Starts the gate's own particle list through the shared PlayAll helper.
 */
#include "game/gameplay/FinishPoint.h"

#include "game/gameplay/PlayFinishparticles.h"

void FinishPoint::playParticles() {
  PlayFinishparticles::PlayAll(allPartocles);
}
