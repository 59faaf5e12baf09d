/*
 * Scales the turn by the frame's length, so the orbit keeps its rate at any frame rate.
 */
#include "game/extreme/CameraAnimAround.h"

#include "engine/core/Time.h"

void CameraAnimAround::Update() {
  if (!player) return;
  transform()->RotateAround(player->position(), engine::Vector3::up(),
                            speed * engine::Time::deltaTime);
}
