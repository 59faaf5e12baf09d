#pragma once

#include <memory>
#include <vector>

#include "content/assets/SurfaceTextures.h"
#include "engine/core/Material.h"
#include "engine/core/SkyMaterial.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/state/GameEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The four worlds a level can be ridden in, made in code: each its sky, its
// sun, its fog, its ground and its scenery.
namespace content {

struct EnvironmentLook {
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  std::shared_ptr<engine::SkyMaterial> sky;
  engine::Color sunColor;
  float sunIntensity = 1;
  engine::Vector3 sunAngles;  // Euler degrees of the sun's light
  engine::Color fogColor;
  float fogStart = 80, fogEnd = 600;
  Surface ground = Surface::Grass;
  engine::Color groundTint = engine::Color::white();
};

// The look of each environment (the same sky object on every call).
const EnvironmentLook& LookOf(EnvironmentEnum environment);
// The grey sky of a wet or windy off-road level, and its dimmer sun's colour.
std::shared_ptr<engine::SkyMaterial> RainySky();
engine::Color RainySunColor();

// A material that lays `surface` by world position, tinted.
std::shared_ptr<engine::Material> SurfaceMaterial(Surface surface,
                                                  engine::Color tint = engine::Color::white());

// Where scenery must keep off: points of the riding line and how far.
struct KeepClear {
  std::vector<engine::Vector3> points;
  float radius = 9;
};

// The environment's ground (a textured field reaching to the fog) and its
// scenery around `centre`, under a new object named after the environment.
// Deterministic for a level: the same place gets the same trees.
engine::GameObject* BuildScenery(EnvironmentEnum environment, const engine::Vector3& centre,
                                 float groundY, float size, const KeepClear& clear,
                                 engine::Transform* parent);

}  // namespace content
