/*
 * Builds the OffRoadLevels scene by passing its name to BuildGameplayScene.
 */
#include "content/scenes/GameplayScene.h"
#include "content/scenes/Scenes.h"

namespace content {

void BuildOffRoadLevels() {
  BuildGameplayScene({"OffRoadLevels", true});
}

}  // namespace content
