/*
 * Gives the plain blocks of a built extreme course their final appearance and supplies its sun and
 * confetti. DressExtremeCourse walks the root's direct children and decides by object name what to
 * do: repaint the existing "look" children, or remove them and add a new mesh through ExtremeLook.
 * It then rings the road with distant shapes and applies the environment's sky, fog and light.
 * ExtremeSun has to run first if the light is to be adjusted, since it is what sets
 * RenderSettings::sun here.
 */
#include "content/extreme/ExtremeLook.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/assets/Environments.h"
#include "content/assets/MeshBuilder.h"
#include "content/assets/Meshes.h"
#include "content/assets/SceneryMeshes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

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
  // The name "look" is what ClearLooks and Paint search for; under another name the child would be
  // neither replaced nor repainted.
  GameObject* g = GameObject::Create("look", parent->transform());
  g->transform()->SetLocalPosition(offset);
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
  return g;
}

namespace {

// The look children of `g`, gone: a new one replaces them.
void ClearLooks(GameObject* g) {
  // The children are gathered first and destroyed afterwards, so the child list is not changed
  // while it is being walked.
  std::vector<GameObject*> old;
  for (Transform* c : g->transform()->children())
    if (c->gameObject()->name == "look") old.push_back(c->gameObject());
  for (GameObject* o : old)
    DestroyImmediate(o);
}

// A barrier across the hurdle's box: red and white panels on dark feet with
// a rail along the top, read from far off as something not to hit. One mesh.
void Barrier(GameObject* g, const Vector3& size) {
  ClearLooks(g);
  const float w = size.x, h = size.y, d = size.z;
  // Feet, panels and rail share out the box's height: for h = 1 they take 0.18, 0.68 and 0.14. A
  // box must be taller than about 0.17 for the panels to keep a positive height.
  const float foot = h * 0.18f;
  MeshBuilder mb;
  mb.color = Color(0.18f, 0.18f, 0.2f);
  mb.Box(Vector3(0, -h / 2 + foot / 2, 0), Vector3(w, foot, d * 1.3f));
  // Panels are about 0.9 wide and adjusted to fill the width exactly: w = 7 gives 8 panels of
  // 0.875. At least one is made, which also keeps the division below from dividing by zero on a
  // very narrow box.
  const int panels = std::max(1, static_cast<int>(std::round(w / 0.9f)));
  const float pw = w / panels;
  const float ph = h - foot - 0.14f;
  for (int i = 0; i < panels; ++i) {
    mb.color = i % 2 ? Color(0.96f, 0.96f, 0.96f) : Color(0.86f, 0.12f, 0.10f);
    // Panels start at the left edge, -w / 2, and each is centred half a panel further in; drawing
    // 98% of the width leaves a thin gap between neighbours.
    mb.Box(Vector3(-w / 2 + pw * (i + 0.5f), -h / 2 + foot + ph / 2, 0),
           Vector3(pw * 0.98f, ph, d * 0.7f));
  }
  mb.color = Color(0.95f, 0.78f, 0.10f);
  mb.Box(Vector3(0, h / 2 - 0.07f, 0), Vector3(w, 0.14f, d * 0.9f));
  ExtremeLook(g, mb.Build("Barrier"));
}

// The surface's own texture and tint, no longer the block's flat paint.
void Paint(GameObject* g, const std::shared_ptr<Material>& m) {
  for (Transform* c : g->transform()->children()) {
    if (c->gameObject()->name != "look") continue;
    if (auto* r = c->gameObject()->GetComponent<MeshRenderer>()) r->SetSharedMaterial(m);
    if (auto* f = c->gameObject()->GetComponent<MeshFilter>(); f && f->mesh()) {
      for (Color& col : f->mesh()->colors)
        col = Color::white();
      // The colours were written directly into the mesh's array, so the mesh has to be told that
      // its data changed.
      f->mesh()->MarkChanged();
    }
  }
}

// Picks a random roadside mesh that suits the environment; `cityHeight` is used for buildings
// only. Each draw advances the shared generator, so adding or removing one changes the props that
// follow.
std::shared_ptr<Mesh> PropFor(EnvironmentEnum e, std::mt19937& rng, float cityHeight) {
  std::uniform_real_distribution<float> u(0, 1);
  int seed = static_cast<int>(u(rng) * 1000);
  switch (e) {
    case EnvironmentEnum::MOUNTAINS:
      return u(rng) < 0.7f ? TreeMesh(8 + u(rng) * 8, seed) : RockMesh(3 + u(rng) * 3, seed);
    case EnvironmentEnum::SUNNY:
      return u(rng) < 0.8f ? PalmMesh(6 + u(rng) * 4, seed) : RockMesh(1.5f + u(rng) * 2, seed);
    case EnvironmentEnum::DESSERT: {
      // One draw is tested against rising limits: 45% cacti, 25% dunes and the remaining 30%
      // rocks.
      float k = u(rng);
      if (k < 0.45f) return CactusMesh(2.5f + u(rng) * 2.5f, seed);
      if (k < 0.7f) return DuneMesh(18 + u(rng) * 14, seed);
      return RockMesh(2 + u(rng) * 5, seed);
    }
    case EnvironmentEnum::CITY:
      return BuildingMesh(10 + u(rng) * 6, 10 + u(rng) * 4, cityHeight, seed);
  }
  return RockMesh(2, seed);
}

}  // namespace

void DressExtremeCourse(GameObject* root, EnvironmentEnum environment) {
  if (!root) return;
  BuildScope scope;
  const EnvironmentLook& look = LookOf(environment);
  const bool desert = environment == EnvironmentEnum::DESSERT;
  auto road = SurfaceMaterial(desert ? Surface::Dirt : Surface::Asphalt,
                              desert ? Color(1.0f, 0.86f, 0.66f) : Color::white());
  auto boards = SurfaceMaterial(Surface::Wood);
  auto ground = SurfaceMaterial(look.ground, look.groundTint);
  // The seed depends on the environment alone, so dressing the same course again gives the same
  // scenery instead of a new one on each run.
  std::mt19937 rng(77u + static_cast<uint32_t>(environment));
  std::vector<Vector3> line;  // the road's pieces, top to bottom
  for (Transform* t : std::vector<Transform*>(root->transform()->children())) {
    GameObject* g = t->gameObject();
    const std::string& name = g->name;
    // rfind with position 0 tests for a prefix, so every numbered road piece matches. Their
    // positions are kept to place the horizon along the road later.
    if (name.rfind("road_", 0) == 0) {
      Paint(g, road);
      line.push_back(t->position());
    } else if (name == "ramp") {
      Paint(g, boards);
    } else if (name == "terrain") {
      Paint(g, ground);
    } else if (name == "hurdle" || name == "jump_wall") {
      // The barrier takes its size from the collider, so what the player sees matches what can be
      // hit. Without a box collider the object keeps its old look.
      if (auto* box = g->GetComponent<engine::BoxCollider>()) Barrier(g, box->size);
    } else if (name == "prop") {
      // The old mesh's height must be measured before ClearLooks removes it, because city
      // buildings reuse it. It is raised to at least 12, and 20 stands in when no mesh is found.
      float height = 20;
      for (Transform* c : t->children())
        if (auto* f = c->gameObject()->GetComponent<MeshFilter>(); f && f->mesh())
          height = std::max(12.0f, f->mesh()->bounds.size().y);
      ClearLooks(g);
      ExtremeLook(g, PropFor(environment, rng, height));
    }
  }
  // Hills (or towers) on the horizon to both sides, all the way down, past
  // the fog's start.
  std::uniform_real_distribution<float> u(0, 1);
  std::shared_ptr<Mesh> hills[3];
  // Four shapes per road piece, on alternating sides: 10 pieces give 40, with 20 to the left and
  // 20 to the right. The test for an empty line comes before the body, so the remainder below
  // never divides by zero.
  for (size_t i = 0; i < line.size() * 4 && !line.empty(); ++i) {
    const Vector3& at = line[i % line.size()];
    GameObject* hill = GameObject::Create("far_hill", root->transform());
    float side = i % 2 ? 1.0f : -1.0f;
    // Places the shape 300 to 450 to the side, 60 below its road piece and up to 100 before or
    // after it.
    hill->transform()->SetPosition(
        Vector3(side * (300 + u(rng) * 150), at.y - 60, at.z + (u(rng) - 0.5f) * 200));
    std::shared_ptr<Mesh> m = environment == EnvironmentEnum::CITY
                                  ? BuildingMesh(40, 40, 90 + u(rng) * 80, static_cast<int>(i))
                                  : MountainMesh(150, 140 + u(rng) * 100, static_cast<int>(i),
                                                 environment == EnvironmentEnum::MOUNTAINS);
    ExtremeLook(hill, m)->GetComponent<MeshRenderer>()->castShadows = false;
  }
  RenderSettings::skybox = look.sky;
  RenderSettings::fogColor = look.fogColor;
  // Sky and fog are set even without a sun; the light is adjusted only when one is registered.
  if (Light* sun = RenderSettings::sun) {
    sun->color = look.sunColor;
    sun->intensity = look.sunIntensity;
    sun->transform()->SetRotation(Quaternion::Euler(look.sunAngles));
  }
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
  // With a continuous rate of 0, all the confetti comes from these bursts: 90 pieces at the start
  // and 50 more after 0.4 seconds. The last ones live until about 2.7 seconds, past the 2 second
  // duration.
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
