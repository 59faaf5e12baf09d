/*
 * Turns a level's description into scene objects: a sloping road with hurdles, ramps and pits, a
 * catch trigger below it, a finish, scenery and the enemies' waypoints. Builder places its parts
 * through At, Down and Out, which share one slope, so a change to the slope maths has to be made
 * in all of them together. Build creates the root first, since the parts are parented to it, and
 * switches it off last. Random choices come from one generator seeded with the level index, which
 * makes a level's scenery repeatable. Sky and fog go into the global RenderSettings, outside the
 * root.
 */
#include "content/extreme/ExtremeCourse.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/assets/Meshes.h"
#include "content/extreme/ExtremeLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/extreme/ExtremeFinishPoint.h"
#include "game/extreme/WaypointPath.h"

using namespace engine;

namespace content {

namespace {

constexpr float kRoadThickness = 1;
constexpr float kHurdleHeight = 1.2f, kHurdleDepth = 0.6f;
// Depth of the catch trigger's top face under the road. DeadZone puts the centre of its 4 m thick
// box 2 m deeper, at 8, so the top lies at 6.
constexpr float kDeadZoneBelow = 6;
constexpr float kRampRise = 12;  // degrees above the road

struct Palette {
  Color road, edge, ground, skyTop, skyHorizon;
};

// A value without a case of its own gets the mountain colours, so a palette is returned for any
// input.
Palette PaletteOf(EnvironmentEnum e) {
  switch (e) {
    case EnvironmentEnum::SUNNY:
      return {Color(0.46f, 0.46f, 0.48f), Color(0.95f, 0.95f, 0.95f), Color(0.45f, 0.72f, 0.30f),
              Color(0.25f, 0.55f, 0.92f), Color(0.80f, 0.90f, 0.98f)};
    case EnvironmentEnum::DESSERT:
      return {Color(0.78f, 0.62f, 0.40f), Color(0.62f, 0.42f, 0.25f), Color(0.90f, 0.76f, 0.52f),
              Color(0.45f, 0.62f, 0.85f), Color(0.96f, 0.88f, 0.74f)};
    case EnvironmentEnum::CITY:
      return {Color(0.22f, 0.22f, 0.25f), Color(0.95f, 0.80f, 0.15f), Color(0.48f, 0.49f, 0.52f),
              Color(0.35f, 0.45f, 0.62f), Color(0.75f, 0.78f, 0.82f)};
    case EnvironmentEnum::MOUNTAINS:
    default:
      return {Color(0.45f, 0.40f, 0.36f), Color(0.85f, 0.85f, 0.85f), Color(0.33f, 0.55f, 0.30f),
              Color(0.28f, 0.50f, 0.82f), Color(0.78f, 0.86f, 0.93f)};
  }
}

// Meant for one Build per instance: root_ is replaced and rng_ moves on as parts are made, so a
// second call would give different scenery.
class Builder {
 public:
  // The level is held by reference and must outlive the builder.
  Builder(const ExtremeLevelSpec& level, int index)
      : level_(level), palette_(PaletteOf(level.environment)), rng_(1000u + index) {
    slopeRad_ = level.slope * Mathf::Deg2Rad;
    tilt_ = Quaternion::Euler(level.slope, 0, 0);
  }

  ExtremeCourse Build(int index) {
    ExtremeCourse c;
    c.root = GameObject::Create("ExtremeLevel" + std::to_string(index + 1));
    root_ = c.root->transform();
    Road();
    // Pits are already in place by now: Road left them out of the slabs, and this loop adds what
    // stands on the road.
    for (const ExtremeObstacle& o : level_.obstacles) {
      if (o.type == ExtremeObstacle::Type::Hurdle)
        Hurdle(o);
      else
        Jump(o);
    }
    DeadZone();
    c.finish = Finish();
    Scenery();
    c.path = Path();
    GameObject* spawn = GameObject::Create("SpwanPonit", root_);
    // Starts 6 m down the road and 5 cm above it, so the rider doesn't begin inside the surface.
    spawn->transform()->SetPosition(At(0, 6) + Vector3(0, 0.05f, 0));
    c.spawn = spawn->transform();
    c.root->SetActive(false);
    return c;
  }

 private:
  // The point on the road surface at a horizontal distance `z`. Lengths along the slope are longer
  // than differences in `z`, which is why other methods divide by the cosine.
  Vector3 At(float x, float z) const { return {x, ExtremeSurfaceY(level_, z), z}; }
  // Along the slope from the surface point at `z`, and out of it.
  Vector3 Down() const { return tilt_ * Vector3::forward(); }
  Vector3 Out() const { return tilt_ * Vector3::up(); }

  // A solid slab lying on the road's slope between `z0` and `z1`.
  GameObject* Slab(const std::string& name, float x, float width, float z0, float z1, float thick,
                   Color color, const std::string& tag = "Ground") {
    // Converts horizontal distance to length along the slope: 100 m at 20 degrees needs a slab of
    // about 106.4 m. Without this, neighbouring pieces would leave gaps.
    float along = (z1 - z0) / std::cos(slopeRad_);
    // Half the length down the slope and half the thickness into it, so the top face, not the
    // middle, coincides with the surface that At describes.
    Vector3 centre = At(x, z0) + Down() * (along / 2) - Out() * (thick / 2);
    GameObject* g = GameObject::Create(name, root_);
    g->tag = tag;
    g->transform()->SetPositionAndRotation(centre, tilt_);
    Vector3 size(width, thick, along);
    // Collider and mesh take the same size, so what the rider hits is what is drawn.
    g->AddComponent<BoxCollider>()->size = size;
    ExtremeLook(g, BoxMesh(size, color));
    return g;
  }

  void Road() {
    // The road runs on past the finish so the rider can slow down on it;
    // pits break it into pieces.
    std::vector<std::pair<float, float>> holes;
    // Collected in obstacle order. The pieces below come out right only if that order is by rising
    // `z`, which the level loader enforces.
    for (const ExtremeObstacle& o : level_.obstacles)
      if (o.type == ExtremeObstacle::Type::Jump && o.over == ExtremeObstacle::Over::Pit)
        holes.push_back({o.z + ExtremeLevelSpec::kPitFrom, o.z + ExtremeLevelSpec::kPitTo});
    // The road begins 20 m behind the start line.
    float from = -20;
    int piece = 0;
    // Lays one piece from `from` to `to`. `from` is captured by reference, and the loop below
    // moves it past each pit: a pit from 100 to 110 gives pieces -20 to 100 and 110 to the road's
    // end.
    auto lay = [&](float to) {
      Slab("road_" + std::to_string(piece++), 0, level_.width, from, to, kRoadThickness,
           palette_.road);
      // The stripes are 2 cm thick and raised by 1 cm, so they rest on the road and their top
      // doesn't flicker against it. They have no collider.
      for (float side : {-1.0f, 1.0f}) {
        GameObject* stripe = GameObject::Create("edge_line", root_);
        float along = (to - from) / std::cos(slopeRad_);
        stripe->transform()->SetPositionAndRotation(
            At(side * (level_.width / 2 - 0.4f), from) + Down() * (along / 2) + Out() * 0.01f,
            tilt_);
        ExtremeLook(stripe, BoxMesh(Vector3(0.3f, 0.02f, along), palette_.edge));
      }
    };
    for (const auto& [a, b] : holes) {
      lay(a);
      from = b;
    }
    lay(level_.length);
  }

  // A solid barrier from `x0` to `x1`. It stands upright instead of leaning with the road, so its
  // foot is sunk 0.1 m: at 10 degrees the road falls about 5 cm from the middle to the downhill
  // face, and the wall still meets it.
  GameObject* Wall(const std::string& name, float x0, float x1, float z) {
    float width = x1 - x0;
    // A gap that touches the road's edge leaves no wall on that side. The result is then null, so
    // a caller that wants to use it has to check.
    if (width <= 0.05f) return nullptr;
    GameObject* g = GameObject::Create(name, root_);
    g->tag = "Hurdle";
    g->transform()->SetPosition(At((x0 + x1) / 2, z) + Vector3(0, kHurdleHeight / 2 - 0.1f, 0));
    Vector3 size(width, kHurdleHeight, kHurdleDepth);
    g->AddComponent<BoxCollider>()->size = size;
    // Red boards with a white rail on top, read from far off.
    ExtremeLook(
        g, BoxMesh(Vector3(width, kHurdleHeight * 0.7f, kHurdleDepth), Color(0.85f, 0.15f, 0.12f)),
        Vector3(0, -kHurdleHeight * 0.15f, 0));
    // The two parts fill the collider's height: the boards span -0.6 to 0.24 around the centre and
    // the rail 0.24 to 0.6. The rail is slightly deeper, so it stands out from the boards.
    ExtremeLook(g,
                BoxMesh(Vector3(width, kHurdleHeight * 0.3f, kHurdleDepth * 1.05f),
                        Color(0.96f, 0.96f, 0.96f)),
                Vector3(0, kHurdleHeight * 0.35f, 0));
    return g;
  }

  // `gap` is the middle of the opening. On a 20 m road with gap 3 and gapWidth 4, the walls run
  // from -10 to 1 and from 5 to 10.
  void Hurdle(const ExtremeObstacle& o) {
    float half = level_.width / 2;
    Wall("hurdle", -half, o.gap - o.gapWidth / 2, o.z);
    Wall("hurdle", o.gap + o.gapWidth / 2, half, o.z);
  }

  void Jump(const ExtremeObstacle& o) {
    // The ramp is what the rider sees; the leap starts as the body meets
    // the trigger at its foot.
    const float length = ExtremeLevelSpec::kRampLength;
    // Measured from the road, not from level ground, because the ramp object itself is tilted with
    // the slope.
    float rise = length * std::tan(kRampRise * Mathf::Deg2Rad);
    GameObject* ramp = GameObject::Create("ramp", root_);
    ramp->transform()->SetPositionAndRotation(At(0, o.z), tilt_);
    ExtremeLook(ramp, RampMesh(level_.width, length, rise, Color(0.95f, 0.65f, 0.10f)));
    GameObject* trigger = GameObject::Create("jump_trigger", root_);
    trigger->tag = "Jump";
    // Shifted by half its length so that it begins at the ramp's foot, and raised by half its 3 m
    // height so that it stands on the road. The extra 2 m of width catches a rider at the very
    // edge.
    trigger->transform()->SetPositionAndRotation(
        At(0, o.z) + Down() * (ExtremeLevelSpec::kJumpTrigger / 2) + Out() * 1.5f, tilt_);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(level_.width + 2, 3, ExtremeLevelSpec::kJumpTrigger);
    // A pit needs nothing more here, as Road has already left the hole.
    if (o.over == ExtremeObstacle::Over::Wall)
      Wall("jump_wall", -level_.width / 2, level_.width / 2, o.z + ExtremeLevelSpec::kWallAfter);
  }

  void DeadZone() {
    // Below the whole road: whoever leaves it, over an edge or into a pit,
    // falls into this.
    float along = (level_.length + 60) / std::cos(slopeRad_);
    GameObject* g = GameObject::Create("DeadZone", root_);
    g->tag = "DeadZone";
    g->transform()->SetPositionAndRotation(
        At(0, -30) + Down() * (along / 2) - Out() * (kDeadZoneBelow + 2), tilt_);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Reaches 200 m beyond either edge, so a rider who flies far off the side still drops into it.
    box->size = Vector3(level_.width + 400, 4, along);
  }

  ExtremeFinishPoint* Finish() {
    float z = level_.finishZ();
    GameObject* g = GameObject::Create("FinishLine", root_);
    g->tag = "FinalPosition";
    g->transform()->SetPosition(At(0, z) + Vector3(0, 3, 0));
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // An upright slab 2 m deep, from 1 m under the road to 7 m above it, reaching 20 m past both
    // edges so that a rider crossing wide or in the air still meets it.
    box->size = Vector3(level_.width + 40, 8, 2);
    auto* finish = g->AddComponent<ExtremeFinishPoint>();
    GameObject* arch = GameObject::Create("finish_arch", root_);
    arch->transform()->SetPosition(At(0, z));
    ExtremeLook(arch, ArchMesh(level_.width + 1, 5, Color(0.1f, 0.1f, 0.1f)));
    for (float side : {-1.0f, 1.0f})
      finish->finishParticles.push_back(AddConfetti(
          g, Vector3(side * level_.width / 2, 1, 0), Vector3(-70, 0, side * -20),
          side < 0 ? Color(1, 0.85f, 0.1f) : Color(0.2f, 0.8f, 1), side < 0 ? 7u : 11u));
    return finish;
  }

  void Scenery() {
    // Two drawn strips without colliders, from z = -80 to 120 m past the road's end. They begin 10
    // m outside the road's edge, and their top lies 9.5 m down, below the top of the dead zone, so
    // a falling rider meets the trigger first.
    float along = (level_.length + 200) / std::cos(slopeRad_);
    for (float side : {-1.0f, 1.0f}) {
      GameObject* g = GameObject::Create("terrain", root_);
      g->transform()->SetPositionAndRotation(
          At(side * (level_.width / 2 + 160), -80) + Down() * (along / 2) - Out() * 10, tilt_);
      ExtremeLook(g, BoxMesh(Vector3(300, 1, along), palette_.ground));
    }
    std::uniform_real_distribution<float> u(0, 1);
    for (float z = -10; z < level_.length; z += 14) {
      for (float side : {-1.0f, 1.0f}) {
        // Leaves about 35 percent of the places empty. The draws share one sequence, so adding,
        // removing or reordering one changes the props that follow.
        if (u(rng_) < 0.35f) continue;
        float x = side * (level_.width / 2 + 6 + u(rng_) * 40);
        // A straight drop of 10 / cos equals 10 m measured square to the slope, the depth of the
        // terrain's middle. Props are thus sunk half a metre into its top and show no gap at the
        // foot.
        Vector3 base = At(x, z) - Vector3(0, 10 / std::cos(slopeRad_), 0);
        GameObject* prop = GameObject::Create("prop", root_);
        prop->transform()->SetPosition(base);
        prop->transform()->SetRotation(Quaternion::Euler(0, u(rng_) * 360, 0));
        int seed = static_cast<int>(u(rng_) * 1000);
        switch (level_.environment) {
          case EnvironmentEnum::MOUNTAINS:
            ExtremeLook(prop, u(rng_) < 0.7f ? TreeMesh(8 + u(rng_) * 8, seed)
                                             : RockMesh(3 + u(rng_) * 3, seed));
            break;
          case EnvironmentEnum::SUNNY:
            ExtremeLook(prop, TreeMesh(5 + u(rng_) * 4, seed));
            break;
          case EnvironmentEnum::DESSERT:
            ExtremeLook(prop, RockMesh(2 + u(rng_) * 5, seed));
            break;
          case EnvironmentEnum::CITY: {
            float h = 12 + u(rng_) * 30;
            float shade = 0.45f + u(rng_) * 0.35f;
            // The box is centred on its origin, so it is lifted by half its height to stand on its
            // base.
            ExtremeLook(prop,
                        BoxMesh(Vector3(10, h, 10), Color(shade, shade * 0.95f, shade * 0.9f)),
                        Vector3(0, h / 2, 0));
            break;
          }
        }
      }
    }
    // Cones along the road's edge mark the drop.
    for (float z = 20; z < level_.length; z += 40)
      for (float side : {-1.0f, 1.0f}) {
        GameObject* cone = GameObject::Create("edge_cone", root_);
        cone->transform()->SetPosition(At(side * (level_.width / 2 - 0.3f), z));
        ExtremeLook(cone, TrafficConeMesh(0.6f));
      }
    // These settings are global and change as soon as the course is built, even though its root is
    // still inactive; the course built last decides them. Fog takes the horizon colour, so the far
    // road fades into the sky.
    RenderSettings::skyTopColor = palette_.skyTop;
    RenderSettings::skyHorizonColor = palette_.skyHorizon;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 120;
    RenderSettings::fogEndDistance = 650;
    RenderSettings::fogColor = palette_.skyHorizon;
  }

  // Lays the waypoints as numbered children in the order the obstacles are met, which relies on
  // the obstacles being sorted by `z`.
  WaypointPath* Path() {
    GameObject* g = GameObject::Create("EnemyPath", root_);
    auto* path = g->AddComponent<WaypointPath>();
    int n = 0;
    auto point = [&](float x, float z) {
      GameObject* w = GameObject::Create("Waypoint" + std::to_string(n++), g->transform());
      w->transform()->SetPosition(At(x, z));
    };
    // The lane of the last gap, carried on so that enemies don't swing back to the centre between
    // obstacles.
    float x = 0;
    float limit = level_.width / 2 - 3;
    point(0, 0);
    for (const ExtremeObstacle& o : level_.obstacles) {
      if (o.type == ExtremeObstacle::Type::Hurdle) {
        // Lined up well before the gap, and through it.
        point(o.gap, o.z - 16);
        point(o.gap, o.z + 3);
        x = o.gap;
      } else {
        // Keeps the leap 3 m from the edges. On a 20 m road the limit is 7, so after a gap at 8
        // the jump is taken at 7.
        x = std::clamp(x, -limit, limit);
        // Run-up and landing share one x, so the leap goes straight down the road.
        point(x, o.z - 12);
        point(x, o.z + 24);
      }
    }
    // Back to the centre 30 m before the line, leaving room to straighten out.
    point(0, level_.finishZ() - 30);
    point(0, level_.finishZ());
    return path;
  }

  const ExtremeLevelSpec& level_;
  Palette palette_;
  std::mt19937 rng_;
  float slopeRad_ = 0;
  Quaternion tilt_;
  Transform* root_ = nullptr;
};

}  // namespace

// Falls with the tangent, as `z` is horizontal: at 10 degrees and z = 100 the surface is at about
// -17.6.
float ExtremeSurfaceY(const ExtremeLevelSpec& level, float z) {
  return -z * std::tan(level.slope * Mathf::Deg2Rad);
}

ExtremeCourse BuildExtremeCourse(const ExtremeLevelSpec& level, int index) {
  // Held until the return, so it spans the whole build.
  BuildScope scope;
  return Builder(level, index).Build(index);
}

}  // namespace content
