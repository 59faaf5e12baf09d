#include "content/prefabs/SkidMark.h"

#include <memory>

#include "content/assets/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "game/bicycle/skidMarksDestroy.h"

using namespace engine;

namespace content {

GameObject* BuildSkidMark() {
  // Shared by every mark; each one fades its own copy.
  // As wide as a tyre scrubbing sideways, so a skid reads from the chase camera.
  static std::shared_ptr<Mesh> strip = DecalQuadMesh(0.14f, 0.32f);
  static std::shared_ptr<Material> rubber = [] {
    auto m =
        Material::New("SkidMark", Color(0.06f, 0.06f, 0.06f, 0.85f), RenderingMode::Transparent);
    m->decal = true;
    return m;
  }();

  BuildScope scope;
  GameObject* mark = GameObject::Create("skidMark");
  GameObject* quad = GameObject::Create("quad", mark->transform());
  quad->AddComponent<MeshFilter>()->sharedMesh = strip;
  auto* renderer = quad->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(rubber);
  renderer->castShadows = false;
  mark->AddComponent<skidMarksDestroy>();
  return mark;
}

}  // namespace content
