/*
 * Builds a Bullet shape from a list of vertices and triangle indices: a convex hull of the points,
 * or a triangle mesh with a search tree. The scale is baked into the copied vertices, so the shape
 * fits only the scale it was built at.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The BVH shape only points at its triangles; this keeps them beside it.
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> mesh;
};
// The holder comes first among the bases so that the mesh exists before the tree is built from it
// and outlives the tree on destruction.
struct OwningMeshShape : MeshHolder, btBvhTriangleMeshShape {
  explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true, true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // The shape key holds only the convex flag, so new vertices would go unnoticed without this.
  ShapeDataChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale,
                                                           Vector3& offset) const {
  offset = {};
  if (convex) {
    if (vertices_.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : vertices_)
      hull->addPoint(detail::ToBt(Vector3::Scale(v, scale)), false);
    // The points were added without updating the box, so it is computed once here.
    hull->recalcLocalAabb();
    return hull;
  }
  const int n = static_cast<int>(vertices_.size());
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  int kept = 0;
  // One or two leftover indices at the end form no triangle and are ignored.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    auto at = [&](int k) {
      return detail::ToBt(Vector3::Scale(vertices_[static_cast<size_t>(k)], scale));
    };
    mesh->addTriangle(at(a), at(b), at(c), false);
    ++kept;
  }
  if (kept == 0) {
    if (!triangles_.empty())
      Log::Warning("MeshCollider on \"" + gameObject()->name + "\" has no valid triangles");
    return nullptr;
  }
  // Seven indices with two good triangles give 6 against 7, so a leftover index warns too.
  if (kept * 3 != static_cast<int>(triangles_.size()))
    Log::Warning("MeshCollider on \"" + gameObject()->name + "\": skipped bad triangles");
  return std::make_unique<OwningMeshShape>(std::move(mesh));
}

}  // namespace engine
