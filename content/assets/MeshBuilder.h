#pragma once

#include <memory>
#include <string>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace content {

// Assembles a mesh from simple solids. Every face is given with the
// direction it should face, and the builder orders its corners to match, so
// shapes never come out inside-out whatever order the corners came in.
class MeshBuilder {
 public:
  engine::Color color = engine::Color::white();

  void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 outward);
  // A flat quad a-b-c-d (around its edge, either direction).
  void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
            engine::Vector3 outward);
  // A box centred at `center`, turned by `rotation`.
  void Box(engine::Vector3 center, engine::Vector3 size,
           engine::Quaternion rotation = engine::Quaternion::identity());
  // A round bar from `from` to `to`, optionally closed at both ends.
  void Tube(engine::Vector3 from, engine::Vector3 to, float radius, int segments = 10,
            bool capped = true);
  // A ring around `axis` through `center`: a tyre, a rim, a chainring.
  void Torus(engine::Vector3 center, engine::Vector3 axis, float majorRadius, float minorRadius,
             int majorSegments = 32, int minorSegments = 8);
  void Sphere(engine::Vector3 center, float radius, int rings = 8, int segments = 12,
              engine::Vector3 scale = engine::Vector3::one());
  void Cone(engine::Vector3 base, engine::Vector3 tip, float radius, int segments = 12);
  // Adds another builder's triangles.
  void Add(const MeshBuilder& other);

  int vertexCount() const { return static_cast<int>(mesh_.vertices.size()); }
  std::shared_ptr<engine::Mesh> Build(std::string name) const;

 private:
  int Vertex(engine::Vector3 p, engine::Vector3 n);
  void SmoothQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                  engine::Vector3 na, engine::Vector3 nb, engine::Vector3 nc, engine::Vector3 nd);
  engine::Mesh mesh_;
};

// Two unit vectors at right angles to `axis` and to each other.
void Perpendiculars(engine::Vector3 axis, engine::Vector3& u, engine::Vector3& v);

}  // namespace content
