/*
 * Packs a model matrix and a normal matrix for each draw item into one vertex buffer and describes
 * the items as batches, each a contiguous run of instances. Build takes the batches and the order
 * from Group, writes the floats in that order and uploads them; Bind then points a mesh's vertex
 * array at one batch's run. Build has to come before Bind, and each Build replaces the batches and
 * contents of the one before.
 */
#include "engine/render/InstanceBuffer.h"

#include <unordered_map>

namespace engine {

namespace {

// The standard library has no hash for pairs, so the two pointer hashes are combined here.
struct KeyHash {
  size_t operator()(const std::pair<const GpuMesh*, const Material*>& k) const {
    return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
  }
};

}  // namespace

InstanceBuffer::~InstanceBuffer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::NormalMatrix(const Matrix4x4& m, float out[9]) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  // Cofactor matrix, column-major: equals det × inverse-transpose.
  float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
  float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
  float c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
  float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
  float c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
  float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
  float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  // A mirrored model has a negative determinant, which would flip its normals; the sign undoes
  // that. Nothing is divided by det, so a model squashed flat (det 0) still gives finite values.
  float s = det < 0 ? -1.0f : 1.0f;
  // out[col * 3 + row]; row r of the cofactor matrix is c_r*.
  out[0] = s * c00, out[1] = s * c10, out[2] = s * c20;
  out[3] = s * c01, out[4] = s * c11, out[5] = s * c21;
  out[6] = s * c02, out[7] = s * c12, out[8] = s * c22;
}

// Meshes A, B, A under one material merge into A with first 0, count 2 and B with first 2, count
// 1, and order becomes 0, 2, 1. Without merge they stay three batches of count 1 in the given
// order.
std::vector<DrawBatch> InstanceBuffer::Group(const std::vector<DrawItem>& items, bool merge,
                                             std::vector<int>* order) {
  std::vector<DrawBatch> batches;
  std::vector<std::vector<int>> members;
  std::unordered_map<std::pair<const GpuMesh*, const Material*>, size_t, KeyHash> index;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const DrawItem& it = items[static_cast<size_t>(i)];
    size_t b = batches.size();
    if (merge) {
      auto [pos, added] = index.try_emplace({it.gpu, it.material}, batches.size());
      b = pos->second;
      if (!added) {
        members[b].push_back(i);
        continue;
      }
    }
    batches.push_back({it.gpu, it.material, 0, 0});
    members.push_back({i});
  }
  int first = 0;
  if (order) order->clear();
  for (size_t b = 0; b < batches.size(); ++b) {
    batches[b].first = first;
    batches[b].count = static_cast<int>(members[b].size());
    first += batches[b].count;
    if (order) order->insert(order->end(), members[b].begin(), members[b].end());
  }
  return batches;
}

void InstanceBuffer::Build(const std::vector<DrawItem>& items, bool merge) {
  std::vector<int> order;
  batches_ = Group(items, merge, &order);
  data_.resize(order.size() * kFloats);
  float* d = data_.data();
  for (int i : order) {
    const Matrix4x4& m = items[static_cast<size_t>(i)].model;
    const float* src = m.data();
    for (int k = 0; k < 16; ++k)
      d[k] = src[k];
    NormalMatrix(m, d + 16);
    d += kFloats;
  }
  if (data_.empty()) return;
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan the old store so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data_.size() * sizeof(float)),
                  data_.data());
}

void InstanceBuffer::Bind(const DrawBatch& batch) {
  // The instance attributes are stored in the mesh's own vertex array, which another
  // InstanceBuffer may have pointed elsewhere, so Bind is needed before each batch's draw.
  glBindVertexArray(batch.gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloats * sizeof(float);
  // The instanced draw counts from instance 0, so the batch's position goes into the attribute
  // offsets: first 2 gives base 50, and the second normal column (c = 5) starts at float 69, byte
  // 276.
  const size_t base = static_cast<size_t>(batch.first) * kFloats;
  // Four columns of the model matrix, then three of the normal matrix.
  for (GLuint c = 0; c < 7; ++c) {
    const GLuint slot = kFirstAttribute + c;
    const size_t offset = base + (c < 4 ? c * 4 : 16 + (c - 4) * 3);
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // Advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(slot, 1);
  }
}

}  // namespace engine
