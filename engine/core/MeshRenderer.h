#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Material.h"
#include "engine/math/Bounds.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object. Material i paints
// submesh i; meshes here have one submesh, so the first material is the one
// that shows.
class MeshRenderer : public Behaviour {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials[0].get(); }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on the first call;
  // later changes to the shared material no longer reach it.
  Material* material();
  void SetMaterial(std::shared_ptr<Material> m);
  bool hasInstancedMaterial() const { return instanced_; }

  // World-space box around the mesh, for culling and shadow fitting.
  Bounds bounds() const;

  // Every renderer that is active and enabled, as they came on: renderers
  // sign themselves in and out, so drawing never searches the scene.
  static const std::vector<MeshRenderer*>& enabledRenderers() { return enabled_; }

  ~MeshRenderer() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SignOut();
  bool instanced_ = false;
  static inline std::vector<MeshRenderer*> enabled_;
};

}  // namespace engine
