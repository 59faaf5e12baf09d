#pragma once

#include "content/data/BicycleTuning.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class Bicycle_code;
class ControlHub;
class PedalControls;

namespace content {

struct BicycleParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* gameScenario = nullptr;
  Bicycle_code* bike = nullptr;
  ControlHub* controlHub = nullptr;
  PedalControls* pedals = nullptr;
};

// Builds a ridable bicycle from its tuning, standing on its wheels with its
// base at `position`, and the "gameScenario" object holding its input record.
BicycleParts BuildBicycle(const BicycleTuning& tuning, const engine::Vector3& position,
                          const engine::Quaternion& rotation = engine::Quaternion::identity());

}  // namespace content
