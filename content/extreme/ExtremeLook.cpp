#include "content/extreme/ExtremeLook.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"

using namespace engine;

namespace content {

GameObject* ExtremeLook(GameObject* parent, std::shared_ptr<Mesh> mesh, const Vector3& offset) {
  // Colours live in the vertices; every surface shares one white material.
  static std::shared_ptr<Material> paint = Material::New("ExtremePaint");
  GameObject* g = GameObject::Create("look", parent->transform());
  g->transform()->SetLocalPosition(offset);
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
  return g;
}

void ExtremeSun(const Vector3& euler) {
  GameObject* g = GameObject::Create("Sun");
  g->transform()->SetRotation(Quaternion::Euler(euler));
  auto* sun = g->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = LightShadows::Soft;
  RenderSettings::sun = sun;
}

ParticleSystem* AddConfetti(GameObject* parent, const Vector3& at, const Vector3& euler,
                            Color color, uint32_t seed) {
  GameObject* g = GameObject::Create("confetti", parent->transform());
  g->transform()->SetLocalPosition(at);
  g->transform()->SetRotation(Quaternion::Euler(euler));
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 2;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 90}, {0.4f, 50}};
  ps->startSpeed = 13;
  ps->startLifetime = 2.3f;
  ps->startSize = 0.22f;
  ps->gravityModifier = 0.65f;
  ps->shapeAngle = 30;
  ps->startColor = color;
  ps->randomSeed = seed;
  return ps;
}

}  // namespace content
