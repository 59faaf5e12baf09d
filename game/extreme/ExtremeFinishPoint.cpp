#include "game/extreme/ExtremeFinishPoint.h"

#include "engine/physics/Collider.h"
#include "game/extreme/GameController.h"

void ExtremeFinishPoint::PlayFinishparticles() {
  for (const auto& p : finishParticles)
    if (p) p->Play();
}

void ExtremeFinishPoint::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  // A ride that has already crashed or fallen does not win on the way down.
  GameController* gc = GameController::Instance;
  if (gc && gc->isStartgame) gc->endLevel();
}
