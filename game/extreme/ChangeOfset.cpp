/*
 * Works the offset out from total time instead of adding to it each frame, so no rounding error
 * builds up.
 */
#include "game/extreme/ChangeOfset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"

void ChangeOfset::Start() {
  renderer_ = GetComponent<engine::MeshRenderer>();
}

void ChangeOfset::Update() {
  if (!renderer_) return;
  if (engine::Material* m = renderer_->material())
    m->mainTextureOffset = engine::Vector2(engine::Time::time * scrollSpeed, 0);
}
