/*
 * Collects vertices and triangles for simple solids and copies them into a finished mesh. Box goes
 * through Quad; Tube, Torus and Sphere go through SmoothQuad; Cone and the tube's caps go through
 * Triangle. Those three settle the winding and add their corners through Vertex, which keeps the
 * position, normal, colour and uv lists equally long. The public colour is read as each vertex is
 * added, so set it before the shape it is meant for.
 */
#include "content/assets/MeshBuilder.h"

#include <cmath>

#include "engine/math/Mathf.h"

using engine::Vector3;

namespace content {

void Perpendiculars(Vector3 axis, Vector3& u, Vector3& v) {
  axis = axis.normalized();
  // Within about 26 degrees of vertical, up is too nearly parallel to the axis for a steady cross
  // product, so right takes its place.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  u = Vector3::Cross(helper, axis).normalized();
  v = Vector3::Cross(axis, u).normalized();
}

int MeshBuilder::Vertex(Vector3 p, Vector3 n) {
  mesh_.vertices.push_back(p);
  mesh_.normals.push_back(n.normalized());
  mesh_.colors.push_back(color);
  // Adding x and z lets u vary along walls that run in either direction.
  mesh_.uv.push_back(engine::Vector2(p.x + p.z, p.y));
  return static_cast<int>(mesh_.vertices.size()) - 1;
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
  // Clockwise seen from the front in this left-handed frame means the cross
  // product of the first two edges points out of the face.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  // Taken again after the swap so that the normal fits the final order. `outward` just picks the
  // side; its length and exact tilt do not matter.
  Vector3 face = Vector3::Cross(b - a, c - a).normalized();
  int ia = Vertex(a, face), ib = Vertex(b, face), ic = Vertex(c, face);
  mesh_.triangles.insert(mesh_.triangles.end(), {ia, ib, ic});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // Exchanging opposite corners walks the same edge the other way round; exchanging neighbours
  // would make the quad cross itself.
  if (Vector3::Dot(n, outward) < 0) std::swap(b, d);
  Vector3 face = Vector3::Cross(b - a, c - a).normalized();
  int ia = Vertex(a, face), ib = Vertex(b, face), ic = Vertex(c, face), id = Vertex(d, face);
  mesh_.triangles.insert(mesh_.triangles.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::SmoothQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 na, Vector3 nb,
                             Vector3 nc, Vector3 nd) {
  Vector3 outward = na + nb + nc + nd;
  // At a pole two corners meet; the other triangle then tells the winding.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(c - a, d - a);
  if (Vector3::Dot(n, outward) < 0) {
    std::swap(b, d);
    // The normals must move with their corners, or the shading would be mirrored across the quad.
    std::swap(nb, nd);
  }
  int ia = Vertex(a, na), ib = Vertex(b, nb), ic = Vertex(c, nc), id = Vertex(d, nd);
  mesh_.triangles.insert(mesh_.triangles.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::Box(Vector3 c, Vector3 size, engine::Quaternion r) {
  Vector3 h = size * 0.5f;
  Vector3 ax[3] = {r * Vector3(h.x, 0, 0), r * Vector3(0, h.y, 0), r * Vector3(0, 0, h.z)};
  for (int i = 0; i < 3; ++i) {
    // These are half extents, so c + n is a face's centre and u and v lead to its corners. A size
    // of (2, 4, 6) gives lengths 1, 2 and 3 on the first pass.
    Vector3 n = ax[i], u = ax[(i + 1) % 3], v = ax[(i + 2) % 3];
    for (float s : {1.0f, -1.0f}) {
      Vector3 f = c + n * s;
      Quad(f - u - v, f + u - v, f + u + v, f - u + v, n * s);
    }
  }
}

void MeshBuilder::Tube(Vector3 from, Vector3 to, float radius, int segments, bool capped) {
  Vector3 axis = to - from;
  // Ends that coincide give no axis, so nothing is added.
  if (axis.sqrMagnitude() < 1e-10f) return;
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * engine::Mathf::PI * i / segments,
          a1 = 2 * engine::Mathf::PI * (i + 1) / segments;
    Vector3 n0 = u * std::cos(a0) + v * std::sin(a0), n1 = u * std::cos(a1) + v * std::sin(a1);
    SmoothQuad(from + n0 * radius, from + n1 * radius, to + n1 * radius, to + n0 * radius, n0, n1,
               n1, n0);
    if (capped) {
      // Caps have their own flat-shaded vertices, which keeps the rim a sharp edge against the
      // smooth side.
      Triangle(from, from + n0 * radius, from + n1 * radius, -axis);
      Triangle(to, to + n0 * radius, to + n1 * radius, axis);
    }
  }
}

void MeshBuilder::Torus(Vector3 center, Vector3 axis, float R, float r, int su, int sv) {
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  Vector3 ax = axis.normalized();
  // j = 0 is the outermost point, at R + r from the centre. An index of su or sv comes back round
  // to the start, which closes the ring.
  auto point = [&](int i, int j, Vector3& n) {
    float a = 2 * engine::Mathf::PI * i / su, b = 2 * engine::Mathf::PI * j / sv;
    Vector3 radial = u * std::cos(a) + v * std::sin(a);
    n = radial * std::cos(b) + ax * std::sin(b);
    return center + radial * R + n * r;
  };
  for (int i = 0; i < su; ++i)
    for (int j = 0; j < sv; ++j) {
      Vector3 n00, n10, n11, n01;
      Vector3 p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11),
              p01 = point(i, j + 1, n01);
      SmoothQuad(p00, p10, p11, p01, n00, n10, n11, n01);
    }
}

void MeshBuilder::Sphere(Vector3 c, float radius, int rings, int segments, Vector3 scale) {
  // Ring 0 is the pole at +y and the last ring the pole at -y. No component of `scale` may be
  // zero, because the normal is divided by it.
  auto point = [&](int ring, int seg, Vector3& n) {
    float phi = engine::Mathf::PI * ring / rings, th = 2 * engine::Mathf::PI * seg / segments;
    n = Vector3(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
    Vector3 p = Vector3::Scale(n * radius, scale);
    // Normals of a stretched sphere lean by the inverse stretch.
    n = Vector3(n.x / scale.x, n.y / scale.y, n.z / scale.z);
    return c + p;
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      Vector3 n00, n10, n11, n01;
      Vector3 p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11),
              p01 = point(i, j + 1, n01);
      SmoothQuad(p00, p10, p11, p01, n00, n10, n11, n01);
    }
}

void MeshBuilder::Cone(Vector3 base, Vector3 tip, float radius, int segments) {
  Vector3 axis = tip - base;
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  // A cone's side normal leans towards the tip by radius over height: radius 1 and height 2 give
  // 0.5. The lower bound avoids dividing by zero. Triangle uses this normal for winding alone, so
  // the sides are shaded flat.
  float slope = radius / std::max(1e-4f, axis.magnitude());
  Vector3 ax = axis.normalized();
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * engine::Mathf::PI * i / segments,
          a1 = 2 * engine::Mathf::PI * (i + 1) / segments;
    Vector3 r0 = u * std::cos(a0) + v * std::sin(a0), r1 = u * std::cos(a1) + v * std::sin(a1);
    Vector3 p0 = base + r0 * radius, p1 = base + r1 * radius;
    Vector3 n = (r0 + r1).normalized() + ax * slope;
    Triangle(tip, p0, p1, n);
    Triangle(base, p0, p1, -axis);
  }
}

void MeshBuilder::Add(const MeshBuilder& other) {
  mesh_.Append(other.mesh_);
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
  auto m = engine::Mesh::New(std::move(name));
  m->vertices = mesh_.vertices;
  m->normals = mesh_.normals;
  m->uv = mesh_.uv;
  m->colors = mesh_.colors;
  m->triangles = mesh_.triangles;
  m->RecalculateBounds();
  return m;
}

}  // namespace content
