/*
 * Turns an environment value into a look (sky, sun, fog and ground) and into props standing around
 * a riding line. BuildScenery lays a large ground square, then hands the line to a Scatter, which
 * places props in random fields, in rows along the line and in a distant ring. One random
 * generator, seeded from the centre and the environment, feeds the random draws, so the order of
 * the calls is part of the layout. The looks and the rainy sky are built on first use and shared
 * by later callers.
 */
#include "content/assets/Environments.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "content/assets/Meshes.h"
#include "content/assets/SceneryMeshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/UserSettings.h"

using namespace engine;

namespace content {

namespace {

// Creates a new material on each call; LookOf and RainySky keep the result so that their callers
// share it.
std::shared_ptr<SkyMaterial> Sky(const char* name, Color top, Color horizon, Color ground,
                                 float clouds, Color cloudColor, Color ambientSky,
                                 Color ambientGround) {
  auto s = SkyMaterial::New(name);
  s->topColor = top;
  s->horizonColor = horizon;
  s->groundColor = ground;
  s->cloudCover = clouds;
  s->cloudColor = cloudColor;
  s->ambientSky = ambientSky;
  s->ambientGround = ambientGround;
  return s;
}

EnvironmentLook Make(EnvironmentEnum e) {
  EnvironmentLook l;
  l.environment = e;
  // A value outside the four cases keeps the defaults of EnvironmentLook. Mountains sets no
  // fogStart or fogEnd, so changing those defaults moves its fog.
  switch (e) {
    case EnvironmentEnum::MOUNTAINS:
      l.sky = Sky("MountainSky", Color(0.22f, 0.42f, 0.76f), Color(0.70f, 0.80f, 0.90f),
                  Color(0.42f, 0.48f, 0.40f), 0.45f, Color(1, 1, 1), Color(0.30f, 0.34f, 0.40f),
                  Color(0.14f, 0.16f, 0.12f));
      l.sunColor = Color(1.0f, 0.95f, 0.86f);
      l.sunIntensity = 1.05f;
      l.sunAngles = Vector3(38, -40, 0);
      l.fogColor = Color(0.70f, 0.79f, 0.88f);
      l.ground = Surface::Grass;
      l.groundTint = Color(0.40f, 0.58f, 0.28f);
      break;
    case EnvironmentEnum::SUNNY:
      l.sky = Sky("SunnySky", Color(0.14f, 0.42f, 0.88f), Color(0.66f, 0.84f, 0.98f),
                  Color(0.50f, 0.60f, 0.45f), 0.22f, Color(1, 1, 1), Color(0.32f, 0.36f, 0.42f),
                  Color(0.16f, 0.19f, 0.12f));
      l.sunColor = Color(1.0f, 0.98f, 0.92f);
      l.sunIntensity = 1.2f;
      l.sunAngles = Vector3(58, 25, 0);
      l.fogColor = Color(0.68f, 0.84f, 0.97f);
      l.fogStart = 140;
      l.fogEnd = 800;
      l.ground = Surface::Grass;
      l.groundTint = Color(0.47f, 0.68f, 0.27f);
      break;
    case EnvironmentEnum::DESSERT:
      l.sky = Sky("DesertSky", Color(0.30f, 0.52f, 0.82f), Color(0.94f, 0.84f, 0.68f),
                  Color(0.80f, 0.66f, 0.46f), 0.08f, Color(1.0f, 0.96f, 0.9f),
                  Color(0.36f, 0.34f, 0.32f), Color(0.28f, 0.22f, 0.14f));
      l.sunColor = Color(1.0f, 0.86f, 0.66f);
      l.sunIntensity = 1.25f;
      l.sunAngles = Vector3(26, 60, 0);
      l.fogColor = Color(0.92f, 0.82f, 0.66f);
      l.fogStart = 90;
      l.fogEnd = 560;
      l.ground = Surface::Sand;
      l.groundTint = Color(1, 1, 1);
      break;
    case EnvironmentEnum::CITY:
      l.sky = Sky("CitySky", Color(0.36f, 0.50f, 0.70f), Color(0.80f, 0.80f, 0.80f),
                  Color(0.40f, 0.40f, 0.42f), 0.5f, Color(0.92f, 0.92f, 0.94f),
                  Color(0.32f, 0.33f, 0.36f), Color(0.16f, 0.16f, 0.17f));
      l.sunColor = Color(1.0f, 0.92f, 0.84f);
      l.sunIntensity = 1.0f;
      l.sunAngles = Vector3(44, 130, 0);
      l.fogColor = Color(0.78f, 0.78f, 0.79f);
      l.fogStart = 70;
      l.fogEnd = 520;
      l.ground = Surface::Asphalt;
      l.groundTint = Color(1, 1, 1);
      break;
  }
  return l;
}

// Shortest distance on the ground plane from `p` to the riding line.
float DistanceToLine(const Vector3& p, const std::vector<Vector3>& line) {
  // An empty line yields 1e9, so no spot counts as too close. The path is open: a circuit is
  // closed only if its last point repeats the first.
  float best = 1e9f;
  Vector2 q(p.x, p.z);
  for (size_t i = 0; i < line.size(); ++i) {
    Vector2 a(line[i].x, line[i].z);
    // The last point is paired with itself as a segment of zero length, so a line of a single
    // point still gives a distance.
    Vector2 b = i + 1 < line.size() ? Vector2(line[i + 1].x, line[i + 1].z) : a;
    Vector2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Projects q onto the segment and clamps to its ends; the test avoids dividing by zero. For q
    // = (3, 4) and a segment from (0, 0) to (0, 10), t = 40 / 100 = 0.4, the nearest point is (0,
    // 4) and the distance 3.
    float t = len2 > 0 ? Mathf::Clamp01(((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / len2) : 0;
    Vector2 c = a + ab * t;
    best = std::min(best, std::hypot(q.x - c.x, q.y - c.y));
  }
  return best;
}

// Lays out one environment's props; shares one material and a few meshes.
class Scatter {
 public:
  // Holds `clear` by reference, so it must outlive the Scatter.
  Scatter(GameObject* root, uint32_t seed, const KeepClear& clear, float groundY)
      : root_(root), rng_(seed), clear_(clear), groundY_(groundY) {
    paint_ = Material::New("SceneryPaint");
  }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  // Both bounds are inclusive, hence n - 1. n must be at least 1, so a list of variants must not
  // be empty.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // `at.y` is a height above groundY_, while x and z are world positions. Props share the mesh and
  // differ in their transforms, so editing a mesh changes each prop that uses it.
  GameObject* Place(const std::shared_ptr<Mesh>& mesh, Vector3 at, float yaw, float scale,
                    bool shadows = true) {
    GameObject* g = GameObject::Create(mesh->name, root_->transform());
    g->transform()->SetPositionAndRotation(Vector3(at.x, groundY_ + at.y, at.z),
                                           Quaternion::Euler(0, yaw, 0));
    g->transform()->SetLocalScale(Vector3(scale, scale, scale));
    g->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(paint_);
    r->castShadows = shadows;
    return g;
  }

  // `count` props of the given variants over the square, off the riding line.
  void Field(const std::vector<std::shared_ptr<Mesh>>& variants, int count, const Vector3& centre,
             float half, float minScale, float maxScale, float keepOff = 0) {
    // The display settings thin the field out for a slower machine.
    const float density = engine::UserSettings::Current().display().sceneryDensity;
    // At a density of 0.5, 220 trees become 110. The floor of 1 keeps a very low density from
    // asking for none.
    count = std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * density)));
    // Distance is measured to the prop's origin, not its edge, so wide props need a larger
    // keepOff: city blocks pass 16, rocks 1.
    const float clearance = clear_.radius + keepOff;
    // The cap of eight tries per prop ends the loop when the clear zone covers the square, which
    // would otherwise run forever. A crowded field may thus end up with fewer props than asked.
    for (int tries = 0, placed = 0; placed < count && tries < count * 8; ++tries) {
      Vector3 p(centre.x + Uniform(-half, half), 0, centre.z + Uniform(-half, half));
      if (DistanceToLine(p, clear_.points) < clearance) continue;
      Place(variants[static_cast<size_t>(Pick(static_cast<int>(variants.size())))], p,
            Uniform(0, 360), Uniform(minScale, maxScale));
      ++placed;
    }
  }

  // Props in a row beside the riding line, both sides, every `spacing` metres.
  void AlongLine(const std::shared_ptr<Mesh>& mesh, float offset, float spacing, bool faceLine) {
    // Neither clear_.radius nor the scenery density applies to rows, so `offset` decides how near
    // the line they stand.
    const auto& line = clear_.points;
    float carry = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      Vector3 a = line[i], b = line[i + 1];
      Vector3 d(b.x - a.x, 0, b.z - a.z);
      float len = d.magnitude();
      // Repeated or nearly equal points have no usable direction, and dividing by their length
      // would blow up.
      if (len < 0.01f) continue;
      d = d / len;
      // The direction turned a quarter on the ground: riding along +z gives side +x, so sign 1 is
      // the right-hand row and -1 the left.
      Vector3 side(d.z, 0, -d.x);
      float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
      for (float s = carry; s < len; s += spacing) {
        for (float sign : {-1.0f, 1.0f}) {
          // The prop's own segment lies exactly `offset` away; the half metre of slack below
          // absorbs rounding and slight bends.
          Vector3 p = a + d * s + side * (sign * offset);
          // Only where no other stretch of the line runs close by.
          if (DistanceToLine(p, line) < offset - 0.5f) continue;
          // With faceLine the right-hand prop is turned half round, so both rows show the same
          // side to the line.
          Place(mesh, Vector3(p.x, 0, p.z), faceLine ? yaw + (sign > 0 ? 180 : 0) : yaw, 1);
        }
        // Hands the remaining distance to the next segment so the spacing runs on over the corner.
        // With spacing 6.2 and length 20, the last prop stands at 18.6 and carry is 4.8, as 1.4 +
        // 4.8 = 6.2.
        carry = s + spacing - len;
      }
    }
  }

  // Far peaks or blocks in a ring past the ground's edge.
  void Ring(const std::vector<std::shared_ptr<Mesh>>& variants, int count, const Vector3& centre,
            float radius, float jitter, float minScale, float maxScale) {
    // No keep-clear test is made here, so the radius less the jitter has to exceed the reach of
    // the line.
    for (int i = 0; i < count; ++i) {
      // Each prop strays at most 0.3 of its slot, so neighbours can't swap places. With 12 props a
      // slot is 30 degrees, the stray 9, and two neighbours stay at least 12 apart.
      float a = (static_cast<float>(i) + Uniform(-0.3f, 0.3f)) / count * 2 * Mathf::PI;
      float r = radius + Uniform(-jitter, jitter);
      Vector3 p(centre.x + std::cos(a) * r, 0, centre.z + std::sin(a) * r);
      Place(variants[static_cast<size_t>(Pick(static_cast<int>(variants.size())))], p,
            Uniform(0, 360), Uniform(minScale, maxScale), false);
    }
  }

 private:
  GameObject* root_;
  // Shared by the random draws of Field and Ring: one draw more or less shifts the props placed
  // after it.
  std::mt19937 rng_;
  const KeepClear& clear_;
  float groundY_;
  std::shared_ptr<Material> paint_;
};

std::shared_ptr<Mesh> Field(float size) {
  auto mesh = Mesh::New("EnvironmentGround");
  float h = size * 0.5f;
  mesh->vertices = {{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}};
  mesh->normals.assign(4, Vector3::up());
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles are wound so that their cross product points up, in line with the normals.
  // Reversing the order would turn the ground's face downwards.
  mesh->triangles = {0, 2, 1, 1, 2, 3};
  mesh->RecalculateBounds();
  return mesh;
}

// Calls make with 0 to n - 1 and keeps the meshes in that order; the lambdas in BuildScenery
// derive size and shape from the index.
template <class F>
std::vector<std::shared_ptr<Mesh>> Variants(int n, F make) {
  std::vector<std::shared_ptr<Mesh>> out;
  for (int i = 0; i < n; ++i)
    out.push_back(make(i));
  return out;
}

}  // namespace

const EnvironmentLook& LookOf(EnvironmentEnum environment) {
  static const EnvironmentLook looks[] = {
      Make(EnvironmentEnum::MOUNTAINS), Make(EnvironmentEnum::SUNNY),
      Make(EnvironmentEnum::DESSERT), Make(EnvironmentEnum::CITY)};
  // The array is indexed by enum value less one, so its order must follow the enum. Values out of
  // range are clamped: 0 gives the first entry, 9 the last.
  int i = std::clamp(static_cast<int>(environment), 1, 4) - 1;
  return looks[i];
}

// Each call returns the same object, so a change made through it is seen by every holder.
std::shared_ptr<SkyMaterial> RainySky() {
  static std::shared_ptr<SkyMaterial> sky =
      Sky("RainySky", Color(0.36f, 0.39f, 0.44f), Color(0.58f, 0.60f, 0.63f),
          Color(0.34f, 0.35f, 0.36f), 0.92f, Color(0.52f, 0.54f, 0.58f), Color(0.30f, 0.32f, 0.36f),
          Color(0.13f, 0.13f, 0.14f));
  return sky;
}

// A bluish grey, where the four suns in Make are strongest in red.
Color RainySunColor() {
  return Color(0.55f, 0.58f, 0.64f);
}

std::shared_ptr<Material> SurfaceMaterial(Surface surface, Color tint) {
  auto m = Material::New("Surface");
  m->mainTexture = SurfaceTexture(surface).get();
  m->color = tint;
  m->worldUv = true;
  // The scale is in repeats per metre: a tile of 4 m gives 0.25.
  float k = 1.0f / SurfaceTileMetres(surface);
  m->mainTextureScale = Vector2(k, k);
  return m;
}

GameObject* BuildScenery(EnvironmentEnum environment, const Vector3& centre, float groundY,
                         float size, const KeepClear& clear, Transform* parent) {
  BuildScope scope;
  const EnvironmentLook& look = LookOf(environment);
  GameObject* root = GameObject::Create("Scenery_" + std::string(EnumName(environment)), parent);

  // The field reaches well into the fog, so its edge never shows.
  GameObject* field = GameObject::Create("Ground", root->transform());
  field->transform()->SetPosition(Vector3(centre.x, groundY, centre.z));
  // A size of 500 gives 2400, since 3 * 500 is less, and 1000 gives 3000. Half of 2400 is 1200,
  // past the longest fogEnd set in Make, 800.
  field->AddComponent<MeshFilter>()->sharedMesh = Field(std::max(size * 3, 2400.0f));
  auto* fr = field->AddComponent<MeshRenderer>();
  fr->SetSharedMaterial(SurfaceMaterial(look.ground, look.groundTint));
  fr->castShadows = false;

  // The same centre and environment repeat the same layout within one build at the same density,
  // while another environment at that centre gets a different seed. A negative sum wraps in the
  // unsigned conversion, which is well defined.
  uint32_t seed = static_cast<uint32_t>(std::lround(centre.x * 7 + centre.z * 13)) * 31u +
                  static_cast<uint32_t>(environment);
  Scatter s(root, seed, clear, groundY);
  // Half the side of the prop square: a size of 600 gives 360, so props reach 60 m past the given
  // area.
  const float half = size * 0.5f + 60;
  // For a size of 600 the ring's radius is 560, still on the ground square, whose half side is
  // 1200.
  const float far = size * 0.5f + 260;
  switch (environment) {
    case EnvironmentEnum::MOUNTAINS: {
      auto trees = Variants(4, [](int i) { return TreeMesh(6 + i * 1.5f, i + 3); });
      auto rocks = Variants(3, [](int i) { return RockMesh(1.2f + i * 0.6f, i + 1); });
      s.Field(trees, 220, centre, half, 0.8f, 1.4f, 3);
      s.Field(rocks, 60, centre, half, 0.7f, 1.8f, 1);
      auto peaks = Variants(3, [](int i) { return MountainMesh(140, 110 + 30 * i, i, true); });
      s.Ring(peaks, 14, centre, far, 60, 0.8f, 1.3f);
      break;
    }
    case EnvironmentEnum::SUNNY: {
      auto palms = Variants(3, [](int i) { return PalmMesh(6 + i * 1.5f, i); });
      auto rocks = Variants(2, [](int i) { return RockMesh(0.8f + i * 0.5f, i + 7); });
      s.Field(palms, 110, centre, half, 0.85f, 1.25f, 3);
      s.Field(rocks, 25, centre, half, 0.6f, 1.2f, 1);
      s.AlongLine(FenceMesh(6), 5.5f, 6.2f, false);
      auto hills = Variants(2, [](int i) { return MountainMesh(160, 45 + 15 * i, i + 5, false); });
      s.Ring(hills, 12, centre, far, 50, 0.9f, 1.3f);
      break;
    }
    case EnvironmentEnum::DESSERT: {
      auto dunes = Variants(3, [](int i) { return DuneMesh(26 + 8 * i, i); });
      auto cacti = Variants(3, [](int i) { return CactusMesh(2.4f + 0.8f * i, i); });
      auto rocks = Variants(3, [](int i) { return RockMesh(1.0f + i * 0.8f, i + 11); });
      // Dunes spread 40 m further out than the cacti and rocks, and their centres keep 14 m beyond
      // the clear radius.
      s.Field(dunes, 45, centre, half + 40, 0.8f, 1.5f, 14);
      s.Field(cacti, 90, centre, half, 0.8f, 1.3f, 2);
      s.Field(rocks, 50, centre, half, 0.7f, 1.6f, 1);
      auto mesas = Variants(2, [](int i) { return MountainMesh(120, 60 + 25 * i, i + 9, false); });
      s.Ring(mesas, 12, centre, far, 70, 0.9f, 1.4f);
      break;
    }
    case EnvironmentEnum::CITY: {
      auto blocks = Variants(6, [](int i) {
        // Arguments run from (14, 14, 18) for i = 0 to (22, 17, 88) for i = 5.
        return BuildingMesh(14 + 4 * (i % 3), 14 + 3 * (i % 2), 18 + 14 * i, i);
      });
      // Equal minimum and maximum scale leave these blocks at their built size; the ring below
      // reuses the same meshes, enlarged.
      s.Field(blocks, 70, centre, half + 30, 1, 1, 16);
      s.AlongLine(LampMesh(6), 5, 18, true);
      s.AlongLine(BarrierMesh(3), 3.8f, 7, false);
      // With the 40 m jitter this ring starts 160 m past size / 2, outside the middle of the
      // field's sides, which end at 90 m.
      s.Ring(blocks, 28, centre, far - 60, 40, 1.2f, 1.8f);
      break;
    }
  }
  return root;
}

}  // namespace content
