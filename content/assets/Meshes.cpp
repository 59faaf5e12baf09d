/*
 * Makes prop meshes out of MeshBuilder solids. Each function fills a builder of its own, changes
 * its colour between parts and returns the built mesh, so nothing is shared between calls and
 * equal arguments give equal shapes. Variation comes from Hash over a seed or a tile's indices.
 * Origins differ: trees, ramps and arches stand on y = 0, while boxes, crates, spheres and
 * cylinders are centred on the origin.
 */
#include "content/assets/Meshes.h"

#include <cmath>

#include "content/assets/MeshBuilder.h"

using engine::Color;
using engine::Vector3;

namespace content {

namespace {

// Small deterministic noise, so props vary without touching the game's
// random sequence.
float Hash(int a, int b) {
  // Unsigned arithmetic wraps on overflow, so large or negative inputs still give a repeatable
  // value.
  uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits are scaled to 0 through 1, both ends included.
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

}  // namespace

std::shared_ptr<engine::Mesh> GroundMesh(float size, int tiles, Color a, Color b) {
  MeshBuilder mb;
  float step = size / tiles, half = size * 0.5f;
  for (int i = 0; i < tiles; ++i)
    for (int j = 0; j < tiles; ++j) {
      // The shade runs from 0.94 to 1.06 over a chequered pattern in which tile (0, 0) takes b and
      // its direct neighbours a.
      float shade = 0.94f + 0.12f * Hash(i, j);
      mb.color = ((i + j) % 2 ? a : b) * shade;
      // Undoes whatever the shading did to alpha.
      mb.color.a = 1;
      float x0 = -half + i * step, z0 = -half + j * step;
      mb.Quad({x0, 0, z0}, {x0 + step, 0, z0}, {x0 + step, 0, z0 + step}, {x0, 0, z0 + step},
              Vector3::up());
    }
  return mb.Build("Ground");
}

std::shared_ptr<engine::Mesh> RampMesh(float w, float l, float h, Color color) {
  MeshBuilder mb;
  mb.color = color;
  float x = w * 0.5f;
  // The ramp climbs along +z from a low edge a-b at z = 0 to a high edge d-c at z = l, with f and
  // e on the ground beneath it.
  Vector3 a(-x, 0, 0), b(x, 0, 0), c(x, h, l), d(-x, h, l), e(x, 0, l), f(-x, 0, l);
  // The slope runs along (0, h, l), and (0, l, -h) is square to it, since h * l - l * h = 0.
  mb.Quad(a, b, c, d, Vector3(0, l, -h));  // the riding surface
  mb.color = color * 0.8f;
  mb.color.a = 1;
  mb.Quad(f, e, c, d, Vector3::forward());
  mb.Triangle(b, e, c, Vector3::right());
  mb.Triangle(a, f, d, Vector3::left());
  mb.Quad(a, b, e, f, Vector3::down());
  return mb.Build("Ramp");
}

std::shared_ptr<engine::Mesh> BoxMesh(Vector3 size, Color color) {
  MeshBuilder mb;
  mb.color = color;
  mb.Box(Vector3::zero(), size);
  return mb.Build("Box");
}

std::shared_ptr<engine::Mesh> CrateMesh(float s) {
  MeshBuilder mb;
  mb.color = Color(0.72f, 0.52f, 0.30f);
  mb.Box(Vector3::zero(), Vector3(s, s, s) * 0.96f);
  mb.color = Color(0.50f, 0.34f, 0.18f);
  // For s = 1 the planks are 0.08 thick and centred at 0.46, so they reach 0.5 while the body ends
  // at 0.48; they stand out by 0.02.
  float e = s * 0.5f, t = s * 0.08f;
  // Edge planks along the twelve edges.
  for (float p : {-1.0f, 1.0f})
    for (float q : {-1.0f, 1.0f}) {
      mb.Box({p * (e - t / 2), q * (e - t / 2), 0}, {t, t, s});
      mb.Box({p * (e - t / 2), 0, q * (e - t / 2)}, {t, s, t});
      mb.Box({0, p * (e - t / 2), q * (e - t / 2)}, {s, t, t});
    }
  return mb.Build("Crate");
}

std::shared_ptr<engine::Mesh> TreeMesh(float height, int seed) {
  MeshBuilder mb;
  mb.color = Color(0.42f, 0.28f, 0.16f);
  float trunk = height * 0.3f;
  // The extra 0.2 pushes the trunk into the lowest cone, so no gap shows between them.
  mb.Tube({0, 0, 0}, {0, trunk + 0.2f, 0}, height * 0.04f + 0.05f, 8);
  float g = 0.85f + 0.3f * Hash(seed, 7);
  for (int layer = 0; layer < 3; ++layer) {
    mb.color = Color(0.16f * g, (0.42f + 0.06f * layer) * g, 0.18f * g);
    // At height 10 the cones start at 3, 5 and 7 and are 3.8 tall, so they overlap by 1.8 and the
    // top one ends at 10.8.
    float y0 = trunk + layer * height * 0.2f;
    float r = height * (0.32f - 0.07f * layer);
    mb.Cone({0, y0, 0}, {0, y0 + height * 0.38f, 0}, r, 10);
  }
  return mb.Build("Tree");
}

std::shared_ptr<engine::Mesh> RockMesh(float size, int seed) {
  MeshBuilder mb;
  mb.color = Color(0.52f, 0.50f, 0.47f) * (0.9f + 0.2f * Hash(seed, 3));
  mb.color.a = 1;
  // The half height is 0.3 to 0.4 of size around a centre at 0.25, so the rock's underside sinks
  // below the ground.
  mb.Sphere({0, size * 0.25f, 0}, size * 0.5f, 5, 7,
            Vector3(1 + 0.3f * Hash(seed, 1), 0.6f + 0.2f * Hash(seed, 2), 1));
  return mb.Build("Rock");
}

std::shared_ptr<engine::Mesh> TrafficConeMesh(float h) {
  MeshBuilder mb;
  mb.color = Color(0.95f, 0.45f, 0.08f);
  // The cone starts at 0.02, exactly the top of the base plate.
  mb.Cone({0, 0.02f, 0}, {0, h, 0}, h * 0.3f, 12);
  mb.color = Color(0.15f, 0.15f, 0.15f);
  mb.Box({0, 0.01f, 0}, {h * 0.7f, 0.02f, h * 0.7f});
  return mb.Build("TrafficCone");
}

std::shared_ptr<engine::Mesh> ArchMesh(float width, float height, Color banner) {
  MeshBuilder mb;
  mb.color = Color(0.85f, 0.85f, 0.88f);
  float x = width * 0.5f;
  mb.Tube({-x, 0, 0}, {-x, height, 0}, 0.12f, 10);
  mb.Tube({x, 0, 0}, {x, height, 0}, 0.12f, 10);
  mb.color = banner;
  mb.Box({0, height - 0.35f, 0}, {width, 0.7f, 0.08f});
  mb.color = Color::white();
  // A chequered strip, the sign of a start or finish line.
  for (int i = 0; i < 12; ++i) {
    mb.color = i % 2 ? Color::white() : Color(0.1f, 0.1f, 0.1f);
    float cx = -x + width * (i + 0.5f) / 12;
    // At 0.1 deep against the banner's 0.08, the squares stand 0.01 proud on both sides, so their
    // faces do not coincide with the banner's.
    mb.Box({cx, height - 0.1f, 0}, {width / 12, 0.2f, 0.1f});
  }
  return mb.Build("Arch");
}

std::shared_ptr<engine::Mesh> SphereMesh(float radius, Color color) {
  MeshBuilder mb;
  mb.color = color;
  mb.Sphere(Vector3::zero(), radius, 10, 16);
  return mb.Build("Sphere");
}

std::shared_ptr<engine::Mesh> CylinderMesh(float radius, float height, Color color) {
  MeshBuilder mb;
  mb.color = color;
  mb.Tube({0, -height * 0.5f, 0}, {0, height * 0.5f, 0}, radius, 16);
  return mb.Build("Cylinder");
}

std::shared_ptr<engine::Mesh> DecalQuadMesh(float w, float l) {
  MeshBuilder mb;
  float x = w * 0.5f, z = l * 0.5f;
  mb.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, Vector3::up());
  return mb.Build("Decal");
}

}  // namespace content
