#pragma once

#include <vector>

#include "game/bicycle/RideAutopilot.h"

namespace engine {
class GameObject;
}

namespace content {

// Puts the ride's level into the four environments (sky, sun, fog, ground,
// scenery, chosen at start by the switcher), dresses its track, and adds
// the weather an off-road level can ask for.
void DressGameplayWorld(engine::GameObject* level,
                        const std::vector<RideAutopilot::Waypoint>& route, bool offroad);

}  // namespace content
