#pragma once

#include "engine/render/Gl.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  int64_t lastUsedFrame = 0;
};

// Vertex buffers for the meshes in the scene, uploaded on first draw and
// again whenever a mesh's version moves. Buffers of meshes nobody drew for a
// while are released, since meshes die without telling the renderer.
class GpuMeshCache {
 public:
  ~GpuMeshCache();
  // nullptr for an empty or malformed mesh (logged once per mesh).
  const GpuMesh* Get(const Mesh& mesh, int64_t frame);
  void ReleaseUnused(int64_t frame, int64_t keepFrames = 120);
  size_t size() const { return meshes_.size(); }

 private:
  static void Release(GpuMesh& g);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, uint64_t> rejected_;  // id -> version logged as malformed
};

}  // namespace engine
