#pragma once

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CycleHandler;
class VirtualCamera;

namespace content {

// Layers of the extreme scene: the player's body and cycle, and the
// thrown-off enemies and ragdolls, which the player rides through.
inline constexpr int kExtremePlayerLayer = 8;
inline constexpr int kExtremeDebrisLayer = 9;

// A visible cycle with its seated rider, as the extreme riders show it:
// wheels under "Wheels" (turned by the cycle's speed) and the rider figure
// in "RiderFigure". `look` picks the paint of the bicycle line-up.
engine::GameObject* BuildExtremeCycleLook(const char* name, engine::Transform* parent, int look);

// The player's visible cycle `look`, under the player's body: a trigger a
// little ahead of the body that meets hurdles, dead zones and the finish.
CycleHandler* BuildPlayerCycle(engine::Transform* body, int look, VirtualCamera* camera);

// An enemy rider, inactive until the spawner places it: cycle, rider
// figures to pick from, a ragdoll to throw, a path follower on a waypoint
// agent.
engine::GameObject* BuildEnemyRider(int index);

}  // namespace content
