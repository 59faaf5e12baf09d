/*
 * Turns a track's control points into a closed racing line and builds the scene around it: ground,
 * road, gates, scenery and sky colour. SampleClosedLoop smooths the points, and RacingLine then
 * answers for positions, directions and sideways distances along the result. The line has to come
 * first, because the road, gates and scenery are placed by it and its extent sets the size of the
 * ground. Only the ground is given a collider here; the rest is for show.
 */
#include "content/racing/RacingTrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "content/assets/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace content {

namespace {

struct Palette {
  Color groundA, groundB, road, sky;
};

// MOUNTAINS leaves the switch and takes the colours at the end, which also serve a value outside
// the enum, so a palette is returned in every case.
Palette PaletteFor(EnvironmentEnum e) {
  switch (e) {
    case EnvironmentEnum::SUNNY:
      return {Color(0.36f, 0.62f, 0.28f), Color(0.31f, 0.55f, 0.24f), Color(0.30f, 0.30f, 0.32f),
              Color(0.62f, 0.80f, 0.95f)};
    case EnvironmentEnum::DESSERT:
      return {Color(0.86f, 0.74f, 0.50f), Color(0.82f, 0.69f, 0.45f), Color(0.66f, 0.52f, 0.34f),
              Color(0.92f, 0.82f, 0.66f)};
    case EnvironmentEnum::CITY:
      return {Color(0.47f, 0.47f, 0.49f), Color(0.43f, 0.43f, 0.45f), Color(0.21f, 0.21f, 0.23f),
              Color(0.70f, 0.74f, 0.80f)};
    case EnvironmentEnum::MOUNTAINS:
      break;
  }
  return {Color(0.33f, 0.47f, 0.30f), Color(0.29f, 0.42f, 0.26f), Color(0.45f, 0.36f, 0.26f),
          Color(0.72f, 0.80f, 0.88f)};
}

// One material, made on the first call, is shared by all that Show creates. The different colours
// come from the meshes, so changing this material would change the whole track.
std::shared_ptr<Material> Paint() {
  static std::shared_ptr<Material> m = Material::New("RacingTrackPaint");
  return m;
}

GameObject* Show(const std::string& name, std::shared_ptr<Mesh> mesh, Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint());
  return g;
}

// Flat ground as a triangle grid (a ray against one huge box gets imprecise
// far from its centre), with its own look so the dressing leaves it be.
void Ground(Vector3 from, Vector3 to, const Palette& p) {
  const float cell = 40;
  // Rounded up, so the ground may reach past the far corner by less than one cell: a span of 250
  // gives 7 cells, or 280.
  int nx = static_cast<int>(std::ceil((to.x - from.x) / cell));
  int nz = static_cast<int>(std::ceil((to.z - from.z) / cell));
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x)
      vertices.emplace_back(from.x + x * cell, 0, from.z + z * cell);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      // The corners of a cell: a and b along x, c and d one row further in z. With nx = 3, the
      // cell at x = 1, z = 1 has a = 5, b = 6, c = 9 and d = 10. The order a, c, b makes the
      // triangles face up, and swapping two corners would turn them over.
      int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  GameObject* g = GameObject::Create("ground");
  auto look = std::make_shared<Mesh>();
  // Unshared corners per cell, so the two colours alternate in squares.
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      Color c = (x + z) % 2 ? p.groundA : p.groundB;
      int base = static_cast<int>(look->vertices.size());
      for (int k = 0; k < 4; ++k) {
        // k % 2 steps along x and k / 2 along z, which gives the corner order the triangles below
        // count on. The visible ground lies 0.01 under the collider's surface and 0.03 under the
        // road, which keeps ground and road from flickering through each other.
        look->vertices.emplace_back(from.x + (x + k % 2) * cell, -0.01f,
                                    from.z + (z + k / 2) * cell);
        look->colors.push_back(c);
      }
      look->triangles.insert(look->triangles.end(),
                             {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
  look->RecalculateNormals();
  look->RecalculateBounds();
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
  Show("look", look, g->transform());
}

// The road as a painted strip over the ground, with a chequered lap line.
void Road(const RacingLine& line, float width, const Palette& p) {
  auto mesh = std::make_shared<Mesh>();
  const auto& pts = line.points();
  int n = static_cast<int>(pts.size());
  float d = 0;
  for (int i = 0; i < n; ++i) {
    // d is the distance along the line to point i. Asking slightly past it gives the direction of
    // the stretch that starts there, not an answer right on the joint.
    Vector3 right = line.RightAt(d + 0.01f);
    Vector3 c = pts[i] + Vector3(0, 0.02f, 0);
    mesh->vertices.push_back(c - right * (width * 0.5f));
    mesh->vertices.push_back(c + right * (width * 0.5f));
    mesh->colors.push_back(p.road);
    mesh->colors.push_back(p.road);
    d += Vector3::Distance(pts[i], pts[(i + 1) % n]);
  }
  for (int i = 0; i < n; ++i) {
    // Each point has two vertices, left and then right. The modulo joins the last pair to the
    // first and closes the road: with 100 points, i = 99 uses vertices 198, 199, 0 and 1.
    int l0 = 2 * i, r0 = l0 + 1, l1 = 2 * ((i + 1) % n), r1 = l1 + 1;
    mesh->triangles.insert(mesh->triangles.end(), {l0, l1, r0, r0, l1, r1});
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  Show("road", mesh);

  // The box is 0.02 thick and is placed with its centre at 0.03, so it rests on the road surface
  // at 0.02.
  GameObject* stripe = Show("lap_line", BoxMesh(Vector3(width, 0.02f, 1.2f), Color::white()));
  stripe->transform()->SetPositionAndRotation(line.PointAt(0) + Vector3(0, 0.03f, 0),
                                              Quaternion::LookRotation(line.DirectionAt(0)));
}

void Gate(const std::string& name, const RacingLine& line, float at, float width, Color banner) {
  // Two wider than the road, so that the posts stand clear of its edges.
  GameObject* g = Show(name, ArchMesh(width + 2, 4, banner));
  g->transform()->SetPositionAndRotation(line.PointAt(at),
                                         Quaternion::LookRotation(line.DirectionAt(at)));
}

// Scenery for the environment, never nearer the road than a fall could take a rider.
void Scenery(const RacingLine& line, float width, EnvironmentEnum env, Vector3 from, Vector3 to,
             int seed) {
  // A generator of its own, started from the seed, so the same build places the same scenery each
  // time for a given track and seed.
  std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
  std::uniform_real_distribution<float> ux(from.x, to.x), uz(from.z, to.z), unit(0, 1);
  int placed = 0;
  // Stops at 90 pieces or 600 tries. The limit on tries is what ends the loop when the road leaves
  // little free room.
  for (int attempt = 0; attempt < 600 && placed < 90; ++attempt) {
    Vector3 at(ux(rng), 0, uz(rng));
    float lateral = 0;
    line.Project(at, &lateral);
    // The sign of the sideways distance tells only the side, so its size is compared. On a road 8
    // wide, a piece is dropped if its centre is less than 4 + 6 = 10 from the middle line.
    if (std::fabs(lateral) < width * 0.5f + 6) continue;
    float r = unit(rng);
    int variant = static_cast<int>(unit(rng) * 1000);
    std::shared_ptr<Mesh> mesh;
    switch (env) {
      case EnvironmentEnum::MOUNTAINS:
        mesh =
            r < 0.7f ? TreeMesh(5 + unit(rng) * 5, variant) : RockMesh(1 + unit(rng) * 2, variant);
        break;
      case EnvironmentEnum::SUNNY:
        mesh = r < 0.85f ? TreeMesh(4 + unit(rng) * 3, variant) : RockMesh(0.6f, variant);
        break;
      case EnvironmentEnum::DESSERT:
        mesh = r < 0.8f ? RockMesh(1 + unit(rng) * 3, variant) : TrafficConeMesh(0.6f);
        break;
      case EnvironmentEnum::CITY: {
        float h = 6 + unit(rng) * 24;
        float shade = 0.5f + unit(rng) * 0.3f;
        mesh = BoxMesh(Vector3(8, h, 8), Color(shade, shade * 0.95f, shade * 0.9f));
        // The box is centred on its origin, so it is raised by half its height to stand on the
        // ground. The other meshes are placed at height 0.
        at.y = h * 0.5f;
        break;
      }
    }
    Show("scenery", mesh)->transform()->SetPosition(at);
    ++placed;
  }
}

}  // namespace

// Runs a Catmull-Rom curve through the control points and returns perSegment points for each of
// them, with the flat y turned into z. The first point is not repeated at the end, so users close
// the loop themselves, as Road does with its modulo. Fewer than three points or a perSegment below
// 1 gives an empty list.
std::vector<Vector3> SampleClosedLoop(const std::vector<Vector2>& c, int perSegment) {
  std::vector<Vector3> out;
  int n = static_cast<int>(c.size());
  if (n < 3 || perSegment < 1) return out;
  // Centripetal knots: the parameter steps by the square root of each
  // chord. With even steps a short chord beside a long one throws a loop of
  // road at the corner; spaced by the root the curve can neither loop nor
  // cusp.
  auto knot = [](const Vector2& a, const Vector2& b) {
    // The floor of 0.001 keeps two equal control points from sharing a knot, which would make lerp
    // divide by zero.
    return std::max(std::sqrt((b - a).magnitude()), 1e-3f);
  };
  auto lerp = [](const Vector2& a, const Vector2& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  for (int i = 0; i < n; ++i) {
    // The piece drawn runs from p1 to p2, with p0 and p3 only shaping it. Adding n before the
    // modulo keeps the index from going negative when i is 0.
    const Vector2 &p0 = c[(i - 1 + n) % n], &p1 = c[i], &p2 = c[(i + 1) % n], &p3 = c[(i + 2) % n];
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    for (int k = 0; k < perSegment; ++k) {
      // t starts at p1 and stops one step short of p2, which the next piece adds as its own first
      // point, so no point is doubled. With perSegment = 4 the steps lie at 0, 0.25, 0.5 and 0.75
      // of the way.
      const float t = t1 + (t2 - t1) * static_cast<float>(k) / static_cast<float>(perSegment);
      const Vector2 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t),
                    a3 = lerp(p2, p3, t2, t3, t);
      // Three blends become two and then one. At t = t1 both a1 and a2 equal p1, so the curve
      // passes exactly through the control points.
      const Vector2 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
      const Vector2 p = lerp(b1, b2, t1, t2, t);
      out.emplace_back(p.x, 0, p.y);
    }
  }
  return out;
}

BuiltRacingTrack BuildRacingTrack(const RacingTrack& track, int seed) {
  BuildScope scope;
  BuiltRacingTrack built;
  built.line = RacingLine(SampleClosedLoop(track.points));
  built.roadWidth = track.roadWidth;
  // About 18 km/h: a lap any rider who keeps going makes.
  built.referenceLapTime = built.line.length() / 5.0f;
  Palette palette = PaletteFor(track.environment);

  // The bounds start inside out, so the first point sets both corners. The track needs at least
  // three points, because an empty line would leave them infinite.
  Vector3 lo(Mathf::Infinity, 0, Mathf::Infinity), hi(-Mathf::Infinity, 0, -Mathf::Infinity);
  for (const Vector3& p : built.line.points()) {
    lo = Vector3(Mathf::Min(lo.x, p.x), 0, Mathf::Min(lo.z, p.z));
    hi = Vector3(Mathf::Max(hi.x, p.x), 0, Mathf::Max(hi.z, p.z));
  }
  const float margin = 90;
  Vector3 from = lo - Vector3(margin, 0, margin), to = hi + Vector3(margin, 0, margin);
  Ground(from, to, palette);
  Road(built.line, track.roadWidth, palette);

  // Entry 0 is the lap line itself, so the list is one longer than the track's number of
  // checkpoints.
  built.checkpoints.push_back(0);
  Gate("lap_gate", built.line, 0, track.roadWidth, Color(0.9f, 0.2f, 0.15f));
  for (int i = 1; i <= track.checkpoints; ++i) {
    float at =
        built.line.length() * static_cast<float>(i) / static_cast<float>(track.checkpoints + 1);
    built.checkpoints.push_back(at);
    Gate("checkpoint_" + std::to_string(i), built.line, at, track.roadWidth,
         Color(0.15f, 0.45f, 0.9f));
  }
  // The scenery's area is drawn in by 20 on each side, so that nothing stands over the edge of the
  // ground.
  Scenery(built.line, track.roadWidth, track.environment, from + Vector3(20, 0, 20),
          to - Vector3(20, 0, 20), seed);
  RenderSettings::skyHorizonColor = palette.sky;
  return built;
}

}  // namespace content
