/*
 * Hangs a shock with a coil inside it from the frame, puts an empty mount on the swing arm, and
 * hands the mount, the coil and the arm to a rear_suspensionAmmo on the shock.
 */
#include "content/prefabs/RearShock.h"

#include <memory>

#include "content/assets/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "game/bicycle/rear_suspensionAmmo.h"

using namespace engine;

namespace content {

namespace {

GameObject* Child(const char* name, GameObject* parent, const Vector3& local) {
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetLocalPosition(local);
  return g;
}

}  // namespace

void BuildRearShock(GameObject* frame, GameObject* swingArm, float wheelRadius) {
  // The material and mesh are made on the first call and shared by every later shock, so changing
  // either at run time would show on all of them.
  static std::shared_ptr<Material> metal = Material::New("Shock", Color(0.85f, 0.55f, 0.1f));
  static std::shared_ptr<Mesh> coil = CylinderMesh(0.022f, 0.36f);
  BuildScope scope;
  // Heights scale with the wheel: a radius of 0.34 puts the mount at 0.085 and the shock at 0.357,
  // each in its own parent's space.
  GameObject* mount = Child("shock_mount", swingArm, Vector3(0, wheelRadius * 0.25f, -0.25f));
  GameObject* shock = Child("rear_shock", frame, Vector3(0, wheelRadius * 1.05f, -0.05f));
  GameObject* spring = Child("shock_spring", shock, Vector3(0, 0, 0.09f));
  // The coil stands along its own y; the shock aims its z at the mount.
  spring->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  spring->AddComponent<MeshFilter>()->sharedMesh = coil;
  auto* renderer = spring->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(metal);
  auto* ammo = shock->AddComponent<rear_suspensionAmmo>();
  ammo->target = mount->transform();
  ammo->ammoSpring = spring->transform();
  ammo->pendulumAngle = swingArm->transform();
}

}  // namespace content
