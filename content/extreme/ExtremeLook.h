#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/state/GameEnums.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The pieces the extreme scenes dress themselves with.
namespace content {

// A child "look" of `parent` showing `mesh` (vertex colours on one shared
// white material), at `offset` in the parent's space.
engine::GameObject* ExtremeLook(engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                                const engine::Vector3& offset = engine::Vector3::zero());

// Dresses a built downhill course in its environment, as the other modes'
// worlds are: the environment's sky and sun, its ground, the road laid in
// asphalt (packed dirt in the desert) and the ramps in boards, the hurdles
// as striped barriers on feet, and roadside scenery that belongs there
// (pines and rocks on the mountain, palms in the park, cacti and dunes in
// the desert, buildings in town) with far hills round it all.
void DressExtremeCourse(engine::GameObject* root, EnvironmentEnum environment);

// The sun of an outdoor scene, with soft shadows.
void ExtremeSun(const engine::Vector3& euler);

// A burst of confetti under `parent`, fired upward-forward at `euler` when
// played: the finish line's and the win's.
engine::ParticleSystem* AddConfetti(engine::GameObject* parent, const engine::Vector3& at,
                                    const engine::Vector3& euler, engine::Color color,
                                    uint32_t seed);

}  // namespace content
