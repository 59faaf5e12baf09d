/*
 * Turns meshes into GPU vertex and index buffers, keyed by instance id and uploaded again when the
 * mesh's version differs from the stored one. Get returns a pointer into the map; unordered_map
 * keeps it valid while other meshes are added, but ReleaseUnused may erase the entry, so it must
 * run after the draws that use the pointer. Get stamps the frame number that ReleaseUnused
 * compares against.
 */
#include "engine/render/GpuMeshCache.h"

#include <vector>

#include "engine/core/Mesh.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Interleaved: position 3, normal 3, uv 2, colour 4.
constexpr int kFloats = 12;
}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, g] : meshes_)
    Release(g);
}

void GpuMeshCache::Release(GpuMesh& g) {
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  g = GpuMesh();
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, int64_t frame) {
  const uint64_t id = mesh.GetInstanceID();
  auto it = meshes_.find(id);
  if (it != meshes_.end() && it->second.version == mesh.version()) {
    it->second.lastUsedFrame = frame;
    return &it->second;
  }
  if (mesh.triangles.empty()) return nullptr;
  if (!mesh.IsValid()) {
    // Remembers the version that was refused, so the warning comes again only after the mesh has
    // changed.
    auto r = rejected_.find(id);
    if (r == rejected_.end() || r->second != mesh.version()) {
      Log::Warning("render: mesh '" + mesh.name + "' has out-of-range indices; not drawn");
      rejected_[id] = mesh.version();
    }
    return nullptr;
  }
  GpuMesh& g = meshes_[id];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  const size_t n = mesh.vertices.size();
  std::vector<float> data(n * kFloats);
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * kFloats];
    const Vector3& p = mesh.vertices[i];
    // An optional array is either empty, giving every vertex a default, or must hold one entry per
    // vertex, as it is indexed unchecked here.
    Vector3 nrm = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
    Vector2 uv = mesh.uv.empty() ? Vector2() : mesh.uv[i];
    Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
    d[0] = p.x, d[1] = p.y, d[2] = p.z;
    d[3] = nrm.x, d[4] = nrm.y, d[5] = nrm.z;
    d[6] = uv.x, d[7] = uv.y;
    d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so a later draw needs only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  std::vector<GLuint> idx(mesh.triangles.begin(), mesh.triangles.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
               idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloats * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  // Byte offsets come out as 0, 12, 24 and 32 within a 48-byte vertex.
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(idx.size());
  g.version = mesh.version();
  g.lastUsedFrame = frame;
  return &g;
}

void GpuMeshCache::ReleaseUnused(int64_t frame, int64_t keepFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With keepFrames at 120, a mesh last used on frame 10 survives frame 130 and goes on 131.
    if (frame - it->second.lastUsedFrame > keepFrames) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
