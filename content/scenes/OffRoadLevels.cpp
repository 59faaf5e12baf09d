#include "content/scenes/GameplayScene.h"
#include "engine/core/Scene.h"

namespace content {

namespace {

void Build() {
  BuildGameplayScene({"OffRoadLevels", true});
}

const bool registered = engine::RegisterScene("OffRoadLevels", &Build);

}  // namespace

}  // namespace content
