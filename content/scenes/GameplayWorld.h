#pragma once

#include <vector>

#include "game/bicycle/RideAutopilot.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Puts the ride's level into the four environments (sky, sun, fog, ground,
// scenery, chosen at start by the switcher), dresses its track, and adds
// the weather an off-road level can ask for.
void DressGameplayWorld(engine::GameObject* level,
                        const std::vector<RideAutopilot::Waypoint>& route, bool offroad);
// The environments and the weather alone, around the field `ground` (its
// "look" child is the plain field they replace); for tracks built otherwise.
void DressEnvironment(engine::Transform* ground, const std::vector<RideAutopilot::Waypoint>& route);

}  // namespace content
