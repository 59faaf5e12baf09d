#include "content/levels/LevelBuilder.h"

#include <algorithm>
#include <string>

#include "content/assets/Meshes.h"
#include "content/levels/TrackPieces.h"
#include "content/levels/TrackTriggers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace content {

namespace {

constexpr float kGroundBelow = 4;
constexpr float kSpawnAhead = 3;  // metres from the lowest surface down to the ground

struct PiecePose {
  TrackCursor start;
  const TrackPiece* piece = nullptr;
};

// How far the surface has risen `along` metres into a piece: a trigger or a
// prop on a slope stands on it, not in the air above a downhill or buried in
// a climb.
float RiseAt(const TrackPiece& piece, float along) {
  if (piece.type != TrackPiece::Type::Slope || piece.length <= 0) return 0;
  return piece.rise * std::clamp(along / piece.length, 0.0f, 1.0f);
}

TrackSpot SpotOn(const PiecePose& pose, const TrackPlacement& p) {
  float rise = pose.piece ? RiseAt(*pose.piece, p.along) : 0;
  return {pose.start.position + pose.start.forward() * p.along + pose.start.right() * p.side +
              Vector3::up() * (p.up + rise),
          pose.start.yaw};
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
    poses.push_back({at, &level.pieces[i]});
    GameObject* piece = GameObject::Create("piece_" + std::to_string(i), track->transform());
    LayPiece(level.pieces[i], piece, at, route);
    points.push_back(at.position);
  }
  for (const RoutePoint& r : route)
    points.push_back(r.position);
  GroundAndDeadZone(out.root, points);

  GameObject* triggers = GameObject::Create("Triggers", out.root->transform());
  for (const TrackPlacement& t : level.triggers)
    PlaceTrigger(triggers, t, SpotOn(poses[t.piece], t));
  GameObject* props = GameObject::Create("Props", out.root->transform());
  for (const TrackPlacement& p : level.props)
    PlaceProp(props, p, SpotOn(poses[p.piece], p));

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
