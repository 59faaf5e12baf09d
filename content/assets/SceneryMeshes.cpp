/*
 * Builds scenery meshes from simple shapes, with seeds choosing the variations. Most functions set
 * a colour on a MeshBuilder, add the shapes that take it and then call Build, so the colour must
 * be set before its shape. MountainMesh fills the vertex, triangle and colour arrays itself. Hash
 * depends only on its arguments, so the same seed gives the same shape. No result is kept here, so
 * callers should hold on to a mesh and share it.
 */
#include "content/assets/SceneryMeshes.h"

#include <cmath>
#include <cstdint>

#include "content/assets/MeshBuilder.h"
#include "engine/math/Mathf.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace content {

namespace {

// Scrambles two integers into a repeatable value from 0 to 1, both ends included. The arithmetic
// is unsigned, so overflow wraps and negative inputs are fine. Callers vary the second argument to
// draw different values from one seed.
float Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 2654435761u + static_cast<uint32_t>(b) * 40503u + 97u;
  h = (h ^ (h >> 15)) * 2246822519u;
  return static_cast<float>((h ^ (h >> 13)) & 0xFFFF) / 65535.0f;
}

// Alpha is set back to 1 so that shading changes only the brightness.
Color Shade(Color c, float k) {
  Color out = c * k;
  out.a = 1;
  return out;
}

}  // namespace

std::shared_ptr<engine::Mesh> PalmMesh(float height, int seed) {
  MeshBuilder mb;
  mb.color = Color(0.55f, 0.42f, 0.28f);
  // The trunk leans and curves: short tubes along a bent line.
  Vector3 p(0, 0, 0);
  const int parts = 6;
  float lean = 0.6f + 0.5f * Hash(seed, 1);
  for (int i = 0; i < parts; ++i) {
    float t = static_cast<float>(i + 1) / parts;
    // The sideways offset grows with t squared, so the trunk leaves the ground almost upright and
    // bends more towards the top. With lean between 0.6 and 1.1 the crown ends 0.9 to 1.65 m off
    // centre, whatever the height.
    Vector3 q(lean * t * t * 1.5f, height * t, 0);
    mb.color = Shade(Color(0.55f, 0.42f, 0.28f), i % 2 ? 0.85f : 1.0f);
    mb.Tube(p, q, 0.18f - 0.08f * t, 7, true);
    // Each tube starts where the last one ended; after the loop p is the crown, from which the
    // fronds grow.
    p = q;
  }
  const int fronds = 7;
  for (int i = 0; i < fronds; ++i) {
    // The jitter is at most 0.1 of a turn, less than the 1/7 between fronds, so neighbours never
    // swap places.
    float a = (static_cast<float>(i) / fronds + 0.1f * Hash(seed, i)) * 2 * engine::Mathf::PI;
    Vector3 dir(std::cos(a), 0, std::sin(a));
    mb.color = Shade(Color(0.20f, 0.55f, 0.18f), 0.85f + 0.3f * Hash(seed, i + 9));
    // The frond rises 0.35 to its middle and then falls to 0.7 below the crown, which gives the
    // droop.
    Vector3 mid = p + dir * 1.4f + Vector3(0, 0.35f, 0);
    Vector3 tip = p + dir * 2.7f + Vector3(0, -0.7f, 0);
    Vector3 side = Vector3::Cross(dir, Vector3::up()) * 0.45f;
    // Both faces, so a frond seen from below is not a hole.
    for (Vector3 facing : {Vector3::up(), Vector3::down()}) {
      mb.Quad(p - side * 0.3f, mid - side, mid + side, p + side * 0.3f, facing);
      mb.Triangle(mid - side, tip, mid + side, facing);
    }
  }
  return mb.Build("Palm");
}

std::shared_ptr<engine::Mesh> FenceMesh(float length) {
  MeshBuilder mb;
  mb.color = Color(0.94f, 0.94f, 0.92f);
  // One post about every 2 m, with one at each end: length 6 gives 4 posts 2 m apart, length 7
  // gives 4 posts 2.33 m apart. The minimum of two also keeps posts - 1 from being zero below.
  int posts = std::max(2, static_cast<int>(length / 2) + 1);
  for (int i = 0; i < posts; ++i) {
    float z = length * static_cast<float>(i) / static_cast<float>(posts - 1);
    mb.Box({0, 0.5f, z}, {0.12f, 1.0f, 0.12f});
  }
  for (float y : {0.45f, 0.85f})
    mb.Box({0, y, length * 0.5f}, {0.06f, 0.12f, length});
  return mb.Build("Fence");
}

std::shared_ptr<engine::Mesh> DuneMesh(float size, int seed) {
  MeshBuilder mb;
  mb.color = Shade(Color(0.90f, 0.76f, 0.52f), 0.92f + 0.1f * Hash(seed, 2));
  float h = size * (0.12f + 0.06f * Hash(seed, 1));
  // The y scale turns the radius into h, and the centre sits 0.35 h below ground, so 0.65 h shows.
  // At size 30, h is 3.6 to 5.4 m and the crest stands about 2.3 to 3.5 m high.
  mb.Sphere({0, -h * 0.35f, 0}, size * 0.5f, 8, 16, Vector3(1.6f, h / (size * 0.5f), 1));
  return mb.Build("Dune");
}

std::shared_ptr<engine::Mesh> CactusMesh(float height, int seed) {
  MeshBuilder mb;
  mb.color = Shade(Color(0.28f, 0.52f, 0.26f), 0.9f + 0.2f * Hash(seed, 3));
  float r = 0.22f;
  mb.Tube({0, 0, 0}, {0, height, 0}, r, 8, true);
  mb.Sphere({0, height, 0}, r, 4, 8);
  for (int side = -1; side <= 1; side += 2) {
    // Each arm is left out for about a quarter of the hash values, so a cactus may have two, one
    // or none.
    if (Hash(seed, side + 5) < 0.25f) continue;
    float y = height * (0.35f + 0.25f * Hash(seed, side + 7));
    float x = side * 0.6f;
    mb.Tube({0, y, 0}, {x, y, 0}, r * 0.7f, 6, true);
    // The arm starts at 0.35 to 0.6 of the height, so its tube ends at 0.9 of it at most, below
    // the trunk's top.
    float top = y + height * 0.3f;
    mb.Tube({x, y, 0}, {x, top, 0}, r * 0.7f, 6, true);
    mb.Sphere({x, top, 0}, r * 0.7f, 4, 6);
  }
  return mb.Build("Cactus");
}

std::shared_ptr<engine::Mesh> BuildingMesh(float w, float d, float h, int seed) {
  MeshBuilder mb;
  const Color walls[] = {Color(0.72f, 0.68f, 0.62f), Color(0.55f, 0.58f, 0.64f),
                         Color(0.80f, 0.74f, 0.60f), Color(0.62f, 0.45f, 0.38f)};
  // The seed must not be negative: % keeps the sign, and the index would fall before the array.
  Color wall = walls[seed % 4];
  mb.color = wall;
  mb.Box({0, h * 0.5f, 0}, {w, h, d});
  mb.color = Shade(wall, 0.7f);
  mb.Box({0, h + 0.3f, 0}, {w * 0.9f, 0.6f, d * 0.9f});
  // Windows: dark glass a hair proud of each face, some lit.
  const float floorH = 3.2f, step = 2.6f;
  // Leaves the lowest 2 m without windows. A height of 12 gives 3 floors; below 5.2 there are
  // none. The top panes end at least 1.4 m under the roof line.
  int floors = static_cast<int>((h - 2) / floorH);
  for (int face = 0; face < 4; ++face) {
    bool alongX = face < 2;
    float span = alongX ? w : d;
    float out = (alongX ? d : w) * 0.5f + 0.03f;
    float sign = face % 2 ? 1.0f : -1.0f;
    int cols = static_cast<int>(span / step);
    for (int f = 0; f < floors; ++f)
      for (int c = 0; c < cols; ++c) {
        // Centres the columns by sharing the leftover width between both ends. A span of 10 fits 3
        // columns using 7.8, so 1.1 is left at each end and the centres fall at -2.6, 0 and 2.6.
        float along = -span * 0.5f + step * (static_cast<float>(c) + 0.5f) +
                      (span - step * static_cast<float>(cols)) * 0.5f;
        float y = 2.0f + floorH * static_cast<float>(f) + 1.0f;
        // The factor 17 gives each face its own pattern up to 17 floors; beyond that a face
        // repeats rows of the next one.
        bool lit = Hash(seed * 131 + face * 17 + f, c) > 0.82f;
        mb.color = lit ? Color(0.95f, 0.85f, 0.55f) : Color(0.22f, 0.28f, 0.36f);
        // One flat pane each: a box per window would cost six times the triangles.
        Vector3 normal = alongX ? Vector3(0, 0, sign) : Vector3(sign, 0, 0);
        Vector3 across = alongX ? Vector3(0.7f, 0, 0) : Vector3(0, 0, 0.7f);
        Vector3 pane = alongX ? Vector3(along, y, sign * out) : Vector3(sign * out, y, along);
        Vector3 up(0, 0.8f, 0);
        mb.Quad(pane - across - up, pane + across - up, pane + across + up, pane - across + up,
                normal);
      }
  }
  return mb.Build("Building");
}

std::shared_ptr<engine::Mesh> LampMesh(float height) {
  MeshBuilder mb;
  mb.color = Color(0.25f, 0.27f, 0.30f);
  mb.Tube({0, 0, 0}, {0, height, 0}, 0.09f, 8, true);
  mb.Tube({0, height, 0}, {0, height, 1.2f}, 0.06f, 6, true);
  mb.color = Color(1.0f, 0.95f, 0.75f);
  mb.Box({0, height - 0.08f, 1.25f}, {0.35f, 0.12f, 0.6f});
  mb.color = Color(0.2f, 0.2f, 0.2f);
  mb.Box({0, 0.15f, 0}, {0.35f, 0.3f, 0.35f});
  return mb.Build("Lamp");
}

std::shared_ptr<engine::Mesh> BarrierMesh(float length) {
  MeshBuilder mb;
  // Bands are about 0.5 m long, stretched to fill the length exactly: 3.2 gives 6 bands of 0.533.
  // At least two are made so both colours appear.
  const int bands = std::max(2, static_cast<int>(length / 0.5f));
  float bl = length / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    float z = bl * (static_cast<float>(i) + 0.5f);
    mb.color = Color(0.78f, 0.78f, 0.76f);
    mb.Box({0, 0.2f, z}, {0.6f, 0.4f, bl});
    mb.color = i % 2 ? Color(0.92f, 0.92f, 0.92f) : Color(0.85f, 0.12f, 0.10f);
    mb.Box({0, 0.6f, z}, {0.3f, 0.4f, bl});
  }
  return mb.Build("Barrier");
}

std::shared_ptr<engine::Mesh> MountainMesh(float radius, float height, int seed, bool snow) {
  auto mesh = engine::Mesh::New("Mountain");
  const int rings = 7, segments = 18;
  mesh->vertices.push_back({0, height, 0});
  for (int r = 1; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    for (int s = 0; s < segments; ++s) {
      float a = static_cast<float>(s) / segments * 2 * engine::Mathf::PI;
      float wobble = 0.75f + 0.5f * Hash(seed * 31 + r, s);
      // This hash leaves out the ring, so a segment keeps the same scale from top to base and
      // forms ridges and valleys. The height wobble does use the ring, which roughens the slope,
      // and the last ring is held at 0 for a level base.
      float rr = radius * t * (0.85f + 0.3f * Hash(seed, s));
      float y = height * std::pow(1 - t, 1.4f) * (r == rings ? 0 : wobble);
      mesh->vertices.push_back({std::cos(a) * rr, y, std::sin(a) * rr});
    }
  }
  // Index of a ring vertex, with the peak at 0 and rings counted from 1. The modulo joins the last
  // segment to the first: at(1, 18) is 1 again, and at(2, 0) is 19.
  auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
  for (int s = 0; s < segments; ++s)
    mesh->triangles.insert(mesh->triangles.end(), {0, at(1, s + 1), at(1, s)});
  for (int r = 1; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Corners run in the same turning direction as in the cap above, so all faces point outward;
      // reversing one set would turn it inside out.
      int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), e = at(r + 1, s + 1);
      mesh->triangles.insert(mesh->triangles.end(), {a, b, c, b, e, c});
    }
  // Adds one colour per vertex in vertex order, so it must run after the last vertex is in. Snow
  // goes by each vertex's own height, so the wobble makes its edge ragged.
  for (const Vector3& v : mesh->vertices) {
    float k = v.y / height;
    Color rock = Color::Lerp(Color(0.36f, 0.40f, 0.30f), Color(0.50f, 0.48f, 0.46f), k * 1.5f);
    mesh->colors.push_back(snow && k > 0.62f ? Color(0.95f, 0.96f, 0.98f) : rock);
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> FlagMesh(float height, Color cloth) {
  MeshBuilder mb;
  mb.color = Color(0.9f, 0.9f, 0.9f);
  mb.Tube({0, 0, 0}, {0, height, 0}, 0.04f, 6, true);
  mb.color = cloth;
  // A pennant: a triangle each way so it shows from both sides.
  Vector3 a(0, height, 0), b(0, height - 0.5f, 0), c(0.8f, height - 0.25f, 0);
  mb.Triangle(a, b, c, Vector3::forward());
  mb.Triangle(a, b, c, Vector3::back());
  return mb.Build("Flag");
}

std::shared_ptr<engine::Mesh> ChequeredLineMesh(float width, float depth) {
  MeshBuilder mb;
  const float cell = depth / 2;
  // Columns are rounded down to whole ones and then widened to fill the width: width 5.2 with
  // depth 1 gives 10 columns of 0.52 beside rows of 0.5.
  int cols = std::max(2, static_cast<int>(width / cell));
  float w = width / static_cast<float>(cols);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < cols; ++c) {
      mb.color = (r + c) % 2 ? Color(0.08f, 0.08f, 0.08f) : Color(0.96f, 0.96f, 0.96f);
      float x0 = -width * 0.5f + w * static_cast<float>(c), z0 = -depth * 0.5f + cell * r;
      mb.Quad({x0, 0.015f, z0}, {x0 + w, 0.015f, z0}, {x0 + w, 0.015f, z0 + cell},
              {x0, 0.015f, z0 + cell}, Vector3::up());
    }
  return mb.Build("FinishLine");
}

}  // namespace content
