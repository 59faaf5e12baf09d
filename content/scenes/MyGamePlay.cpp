#include "content/scenes/GameplayScene.h"
#include "engine/core/Scene.h"

namespace content {

namespace {

void Build() {
  BuildGameplayScene({"MyGamePlay", false});
}

const bool registered = engine::RegisterScene("MyGamePlay", &Build);

}  // namespace

}  // namespace content
