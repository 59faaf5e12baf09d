/*
 * Builds the MyGamePlay ride by handing its name to the shared builder.
 */
#include "content/scenes/GameplayScene.h"
#include "content/scenes/Scenes.h"

namespace content {

void BuildMyGamePlay() {
  BuildGameplayScene({"MyGamePlay", false});
}

}  // namespace content
