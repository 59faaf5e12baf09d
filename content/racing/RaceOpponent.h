#pragma once

#include "content/data/BicycleTuning.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace content {

// An opponent: a bicycle with the player's physics, ridden by the race's AI
// driver, its crank turned by the AI crank and its rider pinned by IK, with
// its race statistics and rescue. Returns the bicycle's root.
engine::GameObject* BuildRaceOpponent(const BicycleTuning& tuning, int slot,
                                      const engine::Vector3& ground,
                                      const engine::Quaternion& rotation);

}  // namespace content
