#pragma once

#include "engine/render/Gl.h"

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GpuMeshCache.h"

namespace engine {

class Material;
class MeshRenderer;

// One renderer to draw this frame: what, where, and how far from the eye.
struct DrawItem {
  MeshRenderer* renderer;
  const Material* material;
  const GpuMesh* gpu;
  Matrix4x4 model;
  float distance;
};

// Items that share a mesh and a material, drawn with one instanced call.
struct DrawBatch {
  const GpuMesh* gpu;
  const Material* material;
  int first;  // index of its first instance in the buffer
  int count;
};

// Per-instance model and normal matrices for one pass, streamed into one
// buffer each frame. A field of a thousand identical trees costs one draw.
class InstanceBuffer {
 public:
  // Floats per instance: the model matrix, then the normal matrix's columns.
  static constexpr int kFloats = 25;
  // Vertex attribute slots the instance data occupies (after the mesh's four).
  static constexpr GLuint kFirstAttribute = 4;

  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  // Groups `items` by mesh and material when `merge` is set (keeping the
  // order in which each group first appears, so front-to-back sorting still
  // helps), or keeps one batch per item (blended surfaces, drawn in order).
  void Build(const std::vector<DrawItem>& items, bool merge);
  // Points the instance attributes of `gpu`'s vertex array at `batch`.
  void Bind(const DrawBatch& batch);
  const std::vector<DrawBatch>& batches() const { return batches_; }

  // The matrix that turns normals (cofactors of the upper 3×3, so a mirrored
  // or squashed object still lights the right way once normalised).
  static void NormalMatrix(const Matrix4x4& model, float out[9]);
  // The same grouping without touching GL, for tests and statistics.
  static std::vector<DrawBatch> Group(const std::vector<DrawItem>& items, bool merge,
                                      std::vector<int>* order = nullptr);

 private:
  GLuint vbo_ = 0;
  std::vector<float> data_;
  std::vector<DrawBatch> batches_;
};

}  // namespace engine
