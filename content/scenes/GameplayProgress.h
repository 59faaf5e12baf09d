#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class RideProgressHud;
class Tovra_GameController;

namespace content {

// The ride's progress on the HUD, in the HUD's own layer: the bar to the
// finish with the metres left, the checkpoints passed, and the level's
// number and name shown as the ride begins.
RideProgressHud* BuildRideProgress(engine::GameObject* canvas, Tovra_GameController* controller,
                                   const std::vector<engine::Vector3>& route,
                                   const std::string& caption, const std::string& levelName);

}  // namespace content
