#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh: static ground and track pieces. Set `convex` to use the
// mesh's hull instead, which a moving rigid body can carry.
class MeshCollider : public Collider {
 public:
  bool convex = false;

  // Three indices into `vertices` per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override { return {convex ? 1.0f : 0.0f}; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
