/*
 * Sets up the fog and sun, then goes over the objects that exist at that moment and gives the bare
 * colliders a mesh to be seen by. Mesh colliders are shown with their own triangles, coloured per
 * vertex, and box colliders as boxes of the same size. Each look is a separate child object with
 * no collider, so the physics stays untouched, and an object that already has one is passed over
 * if this runs again.
 */
#include "content/scenes/TrackLook.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/assets/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace content {

namespace {

std::shared_ptr<Material> TrackMaterial() {
  // Colours live in the vertices; every surface shares one white material.
  static std::shared_ptr<Material> m = Material::New("TrackPaint");
  return m;
}

// The mesh goes on a child rather than on g itself, so a box collider whose centre is off the
// origin can be matched by the offset.
void Show(GameObject* g, std::shared_ptr<Mesh> mesh, const Vector3& offset) {
  GameObject* look = GameObject::Create("look", g->transform());
  look->transform()->SetLocalPosition(offset);
  look->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  look->AddComponent<MeshRenderer>()->SetSharedMaterial(TrackMaterial());
}

// A surface mesh from a collider's own triangles, coloured by height so
// slopes and banks read against the flat ground.
std::shared_ptr<Mesh> SurfaceOf(const MeshCollider& c, bool grass) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = c.vertices();
  mesh->triangles = c.triangles();
  for (const Vector3& v : mesh->vertices) {
    if (grass) {
      // Squares of 50 units, told apart by whether the cell numbers add up to odd. Floor keeps the
      // pattern even below zero: x = -10 falls in cell -1, where a plain cast would give 0 and a
      // double-width square. A remainder of -1 still counts as odd.
      bool odd =
          (static_cast<int>(std::floor(v.x / 50)) + static_cast<int>(std::floor(v.z / 50))) % 2;
      mesh->colors.push_back(odd ? Color(0.36f, 0.62f, 0.28f) : Color(0.31f, 0.55f, 0.24f));
    } else {
      // Height in the collider's own space: 0 and below is grey, 2 is halfway, 4 and above is full
      // orange.
      float k = Mathf::Clamp01(v.y / 4);
      mesh->colors.push_back(
          Color::Lerp(Color(0.55f, 0.55f, 0.58f), Color(0.80f, 0.45f, 0.25f), k));
    }
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

bool HasLook(GameObject* g) {
  // Inactive children count too, and so does a renderer anywhere below g.
  return g->GetComponentInChildren<MeshRenderer>(true) != nullptr;
}

bool IsTriggerVolume(GameObject* g) {
  const Collider* c = g->GetComponent<Collider>();
  return c && c->isTrigger;
}

}  // namespace

void DressTrack() {
  BuildScope scope;
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 150;
  RenderSettings::fogEndDistance = 700;
  // Taken from the horizon as it stands now, so a scene's sky colours must be set before this call
  // for the far track to fade into them.
  RenderSettings::fogColor = RenderSettings::skyHorizonColor;

  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  auto* sun = sunObject->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = LightShadows::Soft;
  RenderSettings::sun = sun;

  // A copy of the list, since Show creates objects while the loop runs.
  std::vector<GameObject*> objects = Engine::Current().AllObjects();
  for (GameObject* g : objects) {
    // A trigger is a volume the rider passes through: painted, it would read
    // as a wall, so only what the wheels can touch gets a surface.
    if (HasLook(g) || IsTriggerVolume(g)) continue;
    bool moving = g->GetComponentInParent<Rigidbody>() != nullptr;
    if (auto* mc = g->GetComponent<MeshCollider>(); mc && !moving) {
      Show(g, SurfaceOf(*mc, g->name == "ground"), Vector3::zero());
    } else if (auto* box = g->GetComponent<BoxCollider>()) {
      // A crate gets its look even under a Rigidbody; other moving boxes are left bare.
      if (g->name == "crate")
        Show(g, BoxMesh(box->size, Color(0.72f, 0.52f, 0.30f)), box->center);
      else if (!moving)
        Show(g, BoxMesh(box->size), box->center);
    }
  }
}

}  // namespace content
