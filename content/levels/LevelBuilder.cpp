#include "content/levels/LevelBuilder.h"

#include <algorithm>
#include <string>

#include "content/assets/Meshes.h"
#include "content/assets/SceneryMeshes.h"
#include "content/levels/TrackPieces.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace content {

namespace {

constexpr float kGroundBelow = 4;
constexpr float kSpawnAhead = 3;  // metres from the lowest surface down to the ground

std::shared_ptr<Material> PropPaint() {
  static std::shared_ptr<Material> m = Material::New("PropPaint");
  return m;
}

void Look(GameObject* g, std::shared_ptr<Mesh> mesh) {
  GameObject* look = GameObject::Create("look", g->transform());
  look->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  look->AddComponent<MeshRenderer>()->SetSharedMaterial(PropPaint());
}

struct PiecePose {
  TrackCursor start;
};

Vector3 PlaceOn(const PiecePose& pose, const TrackPlacement& p) {
  return pose.start.position + pose.start.forward() * p.along + pose.start.right() * p.side +
         Vector3::up() * p.up;
}

void Trigger(GameObject* parent, const TrackPlacement& t, const PiecePose& pose) {
  GameObject* g = GameObject::Create(t.kind, parent->transform());
  g->tag = t.kind;
  // The volume's origin stands on the track: a reset point puts the
  // bicycle back just above it.
  g->transform()->SetPositionAndRotation(PlaceOn(pose, t), Quaternion::Euler(0, pose.start.yaw, 0));
  auto* box = g->AddComponent<BoxCollider>();
  box->size = t.size;
  box->center = Vector3(0, t.size.y * 0.5f, 0);
  box->isTrigger = true;
}

// The volumes are never drawn; what a rider must see gets a marker of its
// own beside one: an arch over the finish, two posts at a reset point.
void Marker(GameObject* parent, const TrackPlacement& t, const PiecePose& pose) {
  bool finish = t.kind == "Finish";
  if (!finish && t.kind != "ResetPoint") return;
  GameObject* g = GameObject::Create(t.kind + "Marker", parent->transform());
  g->transform()->SetPositionAndRotation(PlaceOn(pose, t), Quaternion::Euler(0, pose.start.yaw, 0));
  if (finish) {
    // The gate, and a chequered band on the track under it.
    Look(g, ArchMesh(t.size.x + 1, 3.5f, Color::FromBytes(230, 50, 40)));
    GameObject* line = GameObject::Create("line", g->transform());
    Look(line, ChequeredLineMesh(t.size.x, 1.2f));
    return;
  }
  // A flag on each side: the rider sees where the ride will start again.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* post = GameObject::Create("post", g->transform());
    post->transform()->SetLocalPosition(Vector3(side * (t.size.x * 0.5f + 0.2f), 0, 0));
    post->transform()->SetLocalRotation(Quaternion::Euler(0, side > 0 ? 0 : 180, 0));
    Look(post, FlagMesh(1.8f, Color::FromBytes(40, 200, 230)));
  }
}

void Prop(GameObject* parent, const TrackPlacement& p, const PiecePose& pose) {
  GameObject* g = GameObject::Create(p.kind, parent->transform());
  Vector3 at = PlaceOn(pose, p);
  g->transform()->SetRotation(Quaternion::Euler(0, pose.start.yaw, 0));
  if (p.kind == "football") {
    g->tag = "Football";
    g->transform()->SetPosition(at + Vector3::up() * 0.22f);
    g->AddComponent<SphereCollider>()->radius = 0.22f;
    g->AddComponent<Rigidbody>()->SetMass(0.45f);
    Look(g, SphereMesh(0.22f, Color::FromBytes(245, 245, 245)));
    return;
  }
  Vector3 size(0.6f, 0.6f, 0.6f);
  Color color = Color::FromBytes(200, 60, 50);
  float mass = 8;
  if (p.kind == "bowling_pin") {
    g->tag = "Bowlingpin";
    size = Vector3(0.24f, 0.75f, 0.24f);
    color = Color::FromBytes(250, 250, 240);
    mass = 1.5f;
  } else if (p.kind == "crate") {
    size = Vector3(1, 1, 1);
    mass = 25;
  } else {
    g->tag = "Box";
  }
  g->transform()->SetPosition(at + Vector3::up() * (size.y * 0.5f));
  g->AddComponent<BoxCollider>()->size = size;
  g->AddComponent<Rigidbody>()->SetMass(mass);
  Look(g, p.kind == "crate" ? CrateMesh(1) : BoxMesh(size, color));
}

// Grass under the whole track, and over it the dead zone that a fall from
// the track ends in.
void GroundAndDeadZone(GameObject* root, const std::vector<Vector3>& points) {
  Vector3 lo = points.front(), hi = points.front();
  for (const Vector3& p : points) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  const float margin = 40;
  float y = lo.y - kGroundBelow;
  Vector3 centre((lo.x + hi.x) * 0.5f, y, (lo.z + hi.z) * 0.5f);
  float size = std::max(hi.x - lo.x, hi.z - lo.z) + 2 * margin;

  GameObject* ground = GameObject::Create("ground", root->transform());
  ground->transform()->SetPosition(centre);
  float half = size * 0.5f;
  ground->AddComponent<MeshCollider>()->SetMesh(
      {{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}}, {0, 2, 1, 1, 2, 3});
  Look(ground, GroundMesh(size, std::max(4, static_cast<int>(size / 10))));

  GameObject* dead = GameObject::Create("DeadZone", root->transform());
  dead->tag = "DeadZone";
  dead->transform()->SetPosition(centre + Vector3::up() * 0.75f);
  auto* box = dead->AddComponent<BoxCollider>();
  box->size = Vector3(size, 2.5f, size);
  box->isTrigger = true;
}

}  // namespace

BuiltLevel BuildLevelShell(const LevelRecord& level, Transform* parent) {
  BuildScope scope;
  BuiltLevel out;
  out.root = GameObject::Create(level.name, parent);
  GameObject* spawn = GameObject::Create("SpawnPoint", out.root->transform());
  // A few metres onto the first piece, so the rear wheel has track under it.
  TrackCursor at{level.start, level.startYaw};
  spawn->transform()->SetPositionAndRotation(level.start + at.forward() * kSpawnAhead,
                                             Quaternion::Euler(0, level.startYaw, 0));
  out.spawnPoint = spawn->transform();
  return out;
}

BuiltLevel BuildLevel(const LevelRecord& level, Transform* parent) {
  BuildScope scope;
  BuiltLevel out = BuildLevelShell(level, parent);
  GameObject* track = GameObject::Create("Track", out.root->transform());
  TrackCursor at{level.start, level.startYaw};
  std::vector<PiecePose> poses;
  std::vector<RoutePoint> route;
  std::vector<Vector3> points{level.start};
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    poses.push_back({at});
    GameObject* piece = GameObject::Create("piece_" + std::to_string(i), track->transform());
    LayPiece(level.pieces[i], piece, at, route);
    points.push_back(at.position);
  }
  for (const RoutePoint& r : route)
    points.push_back(r.position);
  GroundAndDeadZone(out.root, points);

  GameObject* triggers = GameObject::Create("Triggers", out.root->transform());
  GameObject* markers = GameObject::Create("Markers", out.root->transform());
  for (const TrackPlacement& t : level.triggers) {
    Trigger(triggers, t, poses[t.piece]);
    Marker(markers, t, poses[t.piece]);
  }
  GameObject* props = GameObject::Create("Props", out.root->transform());
  for (const TrackPlacement& p : level.props)
    Prop(props, p, poses[p.piece]);

  if (!level.waypoints.empty()) {
    for (const LevelWaypoint& w : level.waypoints)
      out.route.push_back({w.position, w.speed, w.flip});
  } else {
    for (const RoutePoint& r : route)
      out.route.push_back({r.position, r.speed, false});
  }
  return out;
}

}  // namespace content
