/*
 * Computes derived mesh data and edits or checks the geometry arrays. Normals and bounds are
 * worked out from the vertices on request, and the editing methods end by raising the version so
 * that the change is noticed.
 */
#include "engine/core/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::New(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  const int n = static_cast<int>(vertices.size());
  // A trailing partial triangle is ignored: with 7 indices, only those at 0 to 5 are used.
  // Triangles with an index out of range are skipped.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // Clockwise winding in a left-handed frame: (b-a)x(c-a) points out of
    // the front face. Its length is twice the area, which is the weight.
    Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& v : normals) {
    Vector3 unit = v.normalized();
    // Vertices without a usable face sum, such as unreferenced ones, get up instead of a zero
    // normal.
    v = unit == Vector3::zero() ? Vector3::up() : unit;
  }
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
  } else {
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
  }
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds = Bounds();
  MarkChanged();
}

// An empty optional array is valid; a filled one must have one entry per vertex.
bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  const size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!uv.empty() && uv.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= n) return false;
  return true;
}

void Mesh::Append(const Mesh& other, const Vector3& offset) {
  const int base = static_cast<int>(vertices.size());
  // An empty mesh counts as having each array, since there are no earlier vertices to pad.
  const bool hadNormals = !normals.empty() || base == 0;
  const bool hadUv = !uv.empty() || base == 0;
  const bool hadColors = !colors.empty() || base == 0;
  for (const Vector3& v : other.vertices)
    vertices.push_back(v + offset);
  // Keep the optional arrays the same length as the vertices when only one
  // side has them.
  auto fill = [&](auto& mine, const auto& theirs, bool had, auto value) {
    if (theirs.empty() && mine.empty()) return;
    // Earlier vertices get the default first: 4 without uv plus 3 with uv gives 4 defaults
    // followed by the 3 copied values.
    if (!had) mine.assign(base, value);
    if (theirs.empty())
      mine.resize(vertices.size(), value);
    else
      mine.insert(mine.end(), theirs.begin(), theirs.end());
  };
  fill(normals, other.normals, hadNormals, Vector3::up());
  fill(uv, other.uv, hadUv, Vector2());
  fill(colors, other.colors, hadColors, Color::white());
  for (int i : other.triangles)
    triangles.push_back(base + i);
  // Also marks the mesh as changed.
  RecalculateBounds();
}

}  // namespace engine
