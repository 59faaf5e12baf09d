#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Gives a built level's track pieces their materials (wood for ramps and
// bridges, concrete for straights and steps, metal for drops, dirt on
// off-road tracks) and lays red and white bands along both edges of every
// riding surface, so its edge reads at speed.
void DressTrackSurfaces(engine::GameObject* level, bool offroad);

}  // namespace content
