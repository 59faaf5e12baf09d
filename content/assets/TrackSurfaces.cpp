/*
 * Walks the renderers under a level's "Track" object and reworks those whose parent carries a box
 * or mesh collider. The parent's name and the off-road flag choose a shared material, the mesh's
 * vertex colours fade toward white, and a child mesh of coloured bands is added along the edges. A
 * box collider's dimensions shape the bands of a slab, otherwise the mesh's own vertices do. Run
 * it once per level: a second pass would fade the colours further and treat the added edge meshes
 * as pieces too.
 */
#include "content/assets/TrackSurfaces.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/Environments.h"
#include "content/assets/SurfaceTextures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace content {

namespace {

constexpr float kBand = 1.0f;  // metres of one red or white band
constexpr float kEdgeWidth = 0.22f;
constexpr float kLift = 0.012f;  // above the surface, drawn as a decal

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The order of the tests matters. Wood pieces stay wood even off-road, while a drop becomes dirt
// there because `offroad` is tested before the drop prefix.
Surface SurfaceFor(const std::string& piece, bool offroad) {
  if (StartsWith(piece, "kicker") || StartsWith(piece, "gap") || piece == "bridge")
    return Surface::Wood;
  if (offroad) return Surface::Dirt;
  if (StartsWith(piece, "drop")) return Surface::Metal;
  return Surface::Concrete;
}

std::shared_ptr<Material> MaterialFor(Surface s) {
  // One slot per Surface value, indexed by the enum's number, so a ninth value needs a larger
  // array. Pieces share these materials, and a change made through one shows on the others.
  static std::shared_ptr<Material> made[8];
  auto& m = made[static_cast<int>(s)];
  if (!m) m = SurfaceMaterial(s);
  return m;
}

std::shared_ptr<Material> EdgeMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto e = Material::New("TrackEdge");
    e->decal = true;
    return e;
  }();
  return m;
}

// Distance 0.5 falls in band 0, red, and 1.5 in band 1, white. Below zero the pattern goes on:
// -0.5 gives -1, whose remainder of -1 still counts as white.
Color Band(float along) {
  return static_cast<int>(std::floor(along / kBand)) % 2 ? Color(0.95f, 0.95f, 0.95f)
                                                         : Color(0.86f, 0.14f, 0.12f);
}

// One band strip between two edge lines (outer, inner) sampled in step.
void AddStrip(Mesh& m, const std::vector<Vector3>& outer, const std::vector<Vector3>& inner,
              const std::vector<float>& along) {
  for (size_t i = 0; i + 1 < outer.size(); ++i) {
    // Each segment gets four vertices of its own, because vertices shared with the next one would
    // blend the two band colours.
    int base = static_cast<int>(m.vertices.size());
    // The midpoint stays clear of band borders: a segment from 1.0 to 2.0 is judged at 1.5, so
    // rounding at its ends can't flip the colour.
    Color c = Band(0.5f * (along[i] + along[i + 1]));
    for (const Vector3& v : {outer[i], inner[i], outer[i + 1], inner[i + 1]}) {
      m.vertices.push_back(v);
      m.colors.push_back(c);
    }
    // Face up whichever way the line runs.
    Vector3 n = Vector3::Cross(outer[i + 1] - outer[i], inner[i] - outer[i]);
    if (n.y >= 0)
      m.triangles.insert(m.triangles.end(),
                         {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    else
      m.triangles.insert(m.triangles.end(),
                         {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
}

// Bands along both long edges of a slab's top, in the slab's own space.
std::shared_ptr<Mesh> SlabEdges(const Vector3& size, const Vector3& centre) {
  auto m = Mesh::New("TrackEdges");
  const float top = centre.y + size.y * 0.5f + kLift;
  const float half = size.z * 0.5f;
  // A slab 2.5 m long gets 3 steps of about 0.83 m, so the strip ends exactly at the slab's end.
  // The minimum of one avoids dividing by zero for a slab of no length.
  int steps = std::max(1, static_cast<int>(std::ceil(size.z / kBand)));
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vector3> outer, inner;
    std::vector<float> along;
    float x = centre.x + side * size.x * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      float z = centre.z - half + size.z * static_cast<float>(i) / static_cast<float>(steps);
      outer.push_back({x, top, z});
      inner.push_back({x - side * kEdgeWidth, top, z});
      along.push_back(z + half);
    }
    AddStrip(*m, outer, inner, along);
  }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

// Bands along a smooth strip's two edges; its vertices come in (left, right) pairs.
std::shared_ptr<Mesh> StripEdges(const std::vector<Vector3>& v) {
  auto m = Mesh::New("TrackEdges");
  for (int side = 0; side < 2; ++side) {
    std::vector<Vector3> outer, inner;
    std::vector<float> along;
    float run = 0;
    // No points are added between pairs, so a colour can change only where the strip already has
    // one.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      Vector3 edge = v[i + static_cast<size_t>(side)];
      Vector3 other = v[i + static_cast<size_t>(1 - side)];
      Vector3 in = (other - edge).normalized() * kEdgeWidth;
      if (!outer.empty())
        run +=
            Vector3::Distance(edge - Vector3::up() * kLift, outer.back() - Vector3::up() * kLift);
      outer.push_back(edge + Vector3::up() * kLift);
      inner.push_back(edge + in + Vector3::up() * kLift);
      along.push_back(run);
    }
    AddStrip(*m, outer, inner, along);
  }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

void AddEdges(GameObject* owner, std::shared_ptr<Mesh> mesh) {
  // A strip with fewer than two pairs yields no triangles, and then no child object is made.
  if (mesh->triangles.empty()) return;
  GameObject* g = GameObject::Create("edges", owner->transform());
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(EdgeMaterial());
  r->castShadows = false;
}

// The piece's own paint fades to a tint, so the surface's grain shows and
// the kind of piece still reads by its colour.
void Soften(Mesh& mesh) {
  for (Color& c : mesh.colors) {
    // A channel at 0 rises to 0.65 and one at 1 stays at 1.
    c = Color::Lerp(Color::white(), c, 0.35f);
    c.a = 1;
  }
  mesh.MarkChanged();
}

}  // namespace

void DressTrackSurfaces(GameObject* level, bool offroad) {
  if (!level) return;
  Transform* track = level->transform()->Find("Track");
  if (!track) return;
  BuildScope scope;
  std::vector<MeshRenderer*> looks;
  // Collected before the loop, because AddEdges puts new renderers under the same track while the
  // pieces are being dressed.
  for (MeshRenderer* r : track->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    looks.push_back(r);
  for (MeshRenderer* r : looks) {
    GameObject* owner = r->transform()->parent() ? r->transform()->parent()->gameObject() : nullptr;
    auto* filter = r->GetComponent<MeshFilter>();
    if (!owner || !filter || !filter->mesh()) continue;
    if (owner->GetComponent<BoxCollider>() == nullptr &&
        owner->GetComponent<MeshCollider>() == nullptr)
      continue;
    r->SetSharedMaterial(MaterialFor(SurfaceFor(owner->name, offroad)));
    Soften(*filter->mesh());
    if (auto* box = owner->GetComponent<BoxCollider>())
      AddEdges(owner, SlabEdges(box->size, box->center));
    else
      AddEdges(owner, StripEdges(filter->mesh()->vertices));
  }
}

}  // namespace content
