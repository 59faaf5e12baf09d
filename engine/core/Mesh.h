#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry. Shared between renderers through shared_ptr; the
// renderer re-uploads it when `version()` changes, so writers call
// MarkChanged() (the Set/Recalculate helpers do) after editing the arrays.
class Mesh : public Object {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;   // per vertex; empty means white
  std::vector<int> triangles;  // three indices per triangle, clockwise seen from the front
  Bounds bounds;

  static std::shared_ptr<Mesh> New(std::string name = {});

  // Smooth normals: each vertex gets the area-weighted average of its faces.
  void RecalculateNormals();
  void RecalculateBounds();
  void Clear();
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // Indices in range and a whole number of triangles; arrays of matching length.
  bool IsValid() const;
  // Appends `other` moved by `offset`, keeping its triangles; for building
  // one mesh from parts so a model costs one draw.
  void Append(const Mesh& other, const Vector3& offset = Vector3::zero());

 private:
  uint64_t version_ = 1;
};

}  // namespace engine
