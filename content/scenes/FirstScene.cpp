#include "content/scenes/FirstScene.h"

namespace content {

std::string FirstScene() {
  return "DemoScene";
}

}  // namespace content
