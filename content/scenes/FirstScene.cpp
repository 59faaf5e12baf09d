/*
 * Names the consent prompt as the scene to start in.
 */
#include "content/scenes/FirstScene.h"

#include "content/scenes/ConsentScene.h"

namespace content {

std::string FirstScene() {
  return kConsentScene;
}

}  // namespace content
