/*
 * Makes materials as shared objects, either fresh or as a copy of an existing one.
 */
#include "engine/core/Material.h"

namespace engine {

std::shared_ptr<Material> Material::New(std::string name, const Color& color, RenderingMode mode) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  m->renderingMode = mode;
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  // Object cannot be copied, so fields are carried over one by one; a field missed here would keep
  // its default in the clone.
  auto m = std::make_shared<Material>();
  m->name = name + " (Instance)";
  m->color = color;
  // Both materials refer to the same texture.
  m->mainTexture = mainTexture;
  m->renderingMode = renderingMode;
  m->emission = emission;
  m->mainTextureScale = mainTextureScale;
  m->mainTextureOffset = mainTextureOffset;
  m->worldUv = worldUv;
  m->water = water;
  m->renderQueue = renderQueue;
  m->decal = decal;
  return m;
}

}  // namespace engine
