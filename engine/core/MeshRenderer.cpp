/*
 * Keeps the static list of enabled renderers, decides when a renderer gets its own material, and
 * computes world bounds. The instanced_ flag records whether slot 0 already belongs to this
 * renderer, so material() clones at most once per shared material set.
 */
#include "engine/core/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
  // Keeps a destroyed renderer from leaving a dangling pointer in the static list.
  SignOut();
}

void MeshRenderer::OnEnable() {
  // Removing first prevents a duplicate entry.
  SignOut();
  enabled_.push_back(this);
}

void MeshRenderer::OnDisable() {
  SignOut();
}

void MeshRenderer::SignOut() {
  auto it = std::find(enabled_.begin(), enabled_.end(), this);
  if (it != enabled_.end()) enabled_.erase(it);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials[0] = std::move(m);
  instanced_ = false;
}

Material* MeshRenderer::material() {
  if (!instanced_) {
    if (materials.empty())
      materials.push_back(std::make_shared<Material>());
    else if (materials[0])
      materials[0] = materials[0]->Clone();
    else
      materials[0] = std::make_shared<Material>();
    instanced_ = true;
  }
  return materials[0].get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // The given material counts as this renderer's own, so material() returns it without cloning.
  instanced_ = true;
}

Bounds MeshRenderer::bounds() const {
  auto* filter = GetComponent<MeshFilter>();
  Bounds b(transform()->position(), Vector3::zero());
  if (!filter || !filter->mesh()) return b;
  const Bounds& local = filter->mesh()->bounds;
  Matrix4x4 m = transform()->localToWorldMatrix();
  Vector3 lo = local.min(), hi = local.max();
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 5 is binary 101, giving hi.x, lo.y, hi.z.
    Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    Vector3 w = m.MultiplyPoint3x4(corner);
    if (first) {
      // The first corner replaces the fallback box, which would otherwise pull in the object's
      // position.
      b = Bounds(w, Vector3::zero());
      first = false;
    } else {
      b.Encapsulate(w);
    }
  }
  return b;
}

}  // namespace engine
