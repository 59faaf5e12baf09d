#include "game/gameplay/LoadGT_Level.h"

#include "engine/core/Transform.h"

using namespace engine;

void LoadGT_Level::Start() {
  if (!gt_levelPrefab) return;
  // The template's own pose is taken as relative to this object, so one
  // template fits wherever its holder stands.
  if (GameObject* level = gt_levelPrefab()) level->transform()->SetParent(transform(), false);
}
