#include "game/gameplay/LoadGT_Level.h"

#include "engine/core/Transform.h"

using namespace engine;

void LoadGT_Level::Start() {
  if (!gt_levelPrefab) return;
  if (GameObject* level = gt_levelPrefab()) level->transform()->SetParent(transform(), true);
}
