#include "content/levels/TrackPieces.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/assets/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace content {

namespace {

using Type = TrackPiece::Type;
constexpr float kThick = 0.6f;
// km/h a banked turn must hold the wheels down at, whatever its own pace:
// riders come into them off the straights' top speed.
constexpr float kBankedTurnSpeed = 45;

// Each kind of piece has its own paint, so a rider reads what comes next.
Color PaintOf(Type t) {
  switch (t) {
    case Type::Straight:
      return Color::FromBytes(120, 124, 132);
    case Type::Slope:
      return Color::FromBytes(196, 120, 64);
    case Type::Kicker:
      return Color::FromBytes(230, 180, 40);
    case Type::Gap:
      return Color::FromBytes(220, 70, 60);
    case Type::Rollers:
      return Color::FromBytes(80, 160, 90);
    case Type::Turn:
      return Color::FromBytes(70, 120, 200);
    case Type::Bridge:
      return Color::FromBytes(150, 100, 60);
    case Type::Stairs:
      return Color::FromBytes(170, 170, 180);
    case Type::Drop:
      return Color::FromBytes(140, 80, 170);
  }
  return Color::white();
}

std::shared_ptr<Material> Paint() {
  // Colours live in the vertices; every piece shares one white material.
  static std::shared_ptr<Material> m = Material::New("TrackPaint");
  return m;
}

void Look(GameObject* g, std::shared_ptr<Mesh> mesh, const Vector3& offset = Vector3::zero()) {
  GameObject* look = GameObject::Create("look", g->transform());
  look->transform()->SetLocalPosition(offset);
  look->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  look->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint());
}

// Both edges of a board get a kerb: a strip that is road too, rising a
// little outwards, so a wheel that strays onto it is turned back in rather
// than dropped off the edge.
constexpr float kKerbWidth = 0.5f;
constexpr float kKerbRise = 0.1f;

void Kerbs(GameObject* board, float width, float length) {
  const float tilt = std::atan2(kKerbRise, kKerbWidth) * Mathf::Rad2Deg;
  const float thick = 0.2f;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* k = GameObject::Create(side < 0 ? "kerb_left" : "kerb_right", board->transform());
    // Its inner top edge on the road's edge; its top rises outwards.
    Quaternion roll = Quaternion::Euler(0, 0, side * tilt);
    Vector3 innerTop(side * width * 0.5f, kThick * 0.5f, 0);
    Vector3 toCentre = roll * Vector3(side * kKerbWidth * 0.5f, -thick * 0.5f, 0);
    k->transform()->SetLocalPosition(innerTop + toCentre);
    k->transform()->SetLocalRotation(roll);
    Vector3 size(kKerbWidth, thick, length + 0.02f);
    k->AddComponent<BoxCollider>()->size = size;
    Look(k, BoxMesh(size, Color::FromBytes(200, 60, 50)));
  }
}

// A board whose top runs along the centre line from `from` to `to`.
void Slab(GameObject* parent, const std::string& name, const Vector3& from, const Vector3& to,
          float width, Color color, bool kerbs = false) {
  Vector3 d = to - from;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  float length = d.magnitude();
  if (length < 0.01f) return;
  float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
  float pitch = std::atan2(d.y, flat) * Mathf::Rad2Deg;
  Quaternion rotation = Quaternion::Euler(-pitch, yaw, 0);
  Vector3 centre = (from + to) * 0.5f + rotation * Vector3(0, -kThick * 0.5f, 0);
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetPositionAndRotation(centre, rotation);
  Vector3 size(width, kThick, length + 0.02f);
  g->AddComponent<BoxCollider>()->size = size;
  Look(g, BoxMesh(size, color));
  if (kerbs) Kerbs(g, width, length);
}

// A smooth surface from pairs of edge points (left, right), as one mesh.
void Strip(GameObject* parent, const std::string& name, const std::vector<Vector3>& left,
           const std::vector<Vector3>& right, Color color) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Both edges must have the same number of points, since `right` is read by the index of `left`.
  for (size_t i = 0; i < left.size(); ++i) {
    vertices.push_back(left[i]);
    vertices.push_back(right[i]);
  }
  for (int i = 0; i + 1 < static_cast<int>(left.size()); ++i) {
    // Left and right points alternate, so the first quad is 0, 2, 1 and 1, 2, 3. This order makes
    // both faces point up; swapping it would turn the surface over.
    int a = 2 * i, b = a + 1, c = a + 2, e = a + 3;
    triangles.insert(triangles.end(), {a, c, b, b, c, e});
  }
  GameObject* g = GameObject::Create(name, parent->transform());
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = vertices;
  mesh->triangles = triangles;
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Each left and right pair shares a shade, so light and dark bands cross the track and make
    // its shape readable.
    float shade = (i / 2) % 2 ? 0.9f : 1.0f;
    Color c = color * shade;
    c.a = 1;
    mesh->colors.push_back(c);
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  // The arrays are moved away here, so this must stay after the mesh has copied them and the
  // colour loop has used their size.
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
  Look(g, mesh);
}

void Point(std::vector<RoutePoint>& route, const Vector3& p, float speed) {
  route.push_back({p, speed});
}

// Route points every `step` metres along a straight run, its end included.
void Run(std::vector<RoutePoint>& route, const Vector3& from, const Vector3& to, float speed,
         float step = 10) {
  // The start is left out, being the end of the piece before. A run of 25 m is cut into three
  // parts of 8.3 m, and a run of no length still adds its end.
  int n = std::max(1, static_cast<int>(std::ceil((to - from).magnitude() / step)));
  for (int i = 1; i <= n; ++i)
    Point(route, Vector3::Lerp(from, to, static_cast<float>(i) / n), speed);
}

float Or(float value, float fallback) {
  return value > 0 ? value : fallback;
}

// `length` is measured along the three boards, so the lip lies less than that ahead of the foot.
// The piece ends at the height it began.
void Kicker(const TrackPiece& p, GameObject* g, TrackCursor& at, std::vector<RoutePoint>& route) {
  Color color = PaintOf(p.type);
  Vector3 f = at.forward();
  // Three boards curving up, their angles chosen so the lip is `height` up.
  float seg = p.length / 3;
  // The height grows with the angle, so halving the range closes in on the one that fits. With 2 m
  // boards, 30 degrees gives boards at 10, 20 and 30 and a lip 2.03 m up. A height out of reach
  // ends at 80 degrees.
  float lo = 0, hi = 80;
  for (int i = 0; i < 40; ++i) {
    float mid = (lo + hi) * 0.5f;
    float rise = 0;
    for (int k = 1; k <= 3; ++k)
      rise += seg * Mathf::Sin(mid * k / 3 * Mathf::Deg2Rad);
    (rise < p.height ? lo : hi) = mid;
  }
  float angle = lo;
  Vector3 foot = at.position;
  float speed = Or(p.speed, 30);
  for (int k = 1; k <= 3; ++k) {
    float a = angle * k / 3 * Mathf::Deg2Rad;
    Vector3 next = foot + f * (seg * std::cos(a)) + Vector3::up() * (seg * std::sin(a));
    Slab(g, "kicker_" + std::to_string(k), foot, next, p.width, color);
    foot = next;
  }
  Point(route, foot, speed);
  Vector3 tableEnd = foot + f * p.table;
  if (p.table > 0) Slab(g, "kicker_table", foot, tableEnd, p.width, color * 0.85f);
  float drop = tableEnd.y - at.position.y;
  Vector3 land = tableEnd + f * p.landing - Vector3::up() * drop;
  Slab(g, "kicker_landing", tableEnd, land, p.width, color * 0.7f);
  Run(route, tableEnd, land, speed);
  at.position = land;
}

// The far edge is as high as the lip and the landing comes down to the starting height. At a
// height of 1 m the take-off covers 4 m of ground and the landing 6 m.
void Gap(const TrackPiece& p, GameObject* g, TrackCursor& at, std::vector<RoutePoint>& route) {
  Color color = PaintOf(p.type);
  Vector3 f = at.forward();
  float h = Mathf::Max(p.height, 0.3f);
  float ramp = h / std::tan(14 * Mathf::Deg2Rad);
  Vector3 lip = at.position + f * ramp + Vector3::up() * h;
  Slab(g, "gap_takeoff", at.position, lip, p.width, color);
  Vector3 far = lip + f * p.length;
  Vector3 land = far + f * (ramp * 1.5f) - Vector3::up() * h;
  Slab(g, "gap_landing", far, land, p.width, color * 0.8f);
  float speed = Or(p.speed, 34);
  Run(route, at.position, lip, speed);
  Run(route, lip, land, speed);
  at.position = land;
}

// Twelve samples shape each roller. The count must be at least 1, because the position along the
// piece is divided by it.
void Rollers(const TrackPiece& p, GameObject* g, TrackCursor& at, std::vector<RoutePoint>& route) {
  Vector3 f = at.forward(), r = at.right() * (p.width * 0.5f);
  int samples = p.count * 12;
  std::vector<Vector3> left, right;
  for (int i = 0; i <= samples; ++i) {
    float u = static_cast<float>(i) / samples;
    // The wave starts and ends at 0 with no slope, so it meets its neighbours smoothly. With two
    // rollers 0.6 m high, a quarter of the way along is a crest at 0.6 and halfway is back at 0.
    float y = p.height * 0.5f * (1 - std::cos(2 * Mathf::PI * p.count * u));
    Vector3 c = at.position + f * (p.length * u) + Vector3::up() * y;
    left.push_back(c - r);
    right.push_back(c + r);
  }
  Strip(g, "rollers", left, right, PaintOf(p.type));
  Vector3 end = at.position + f * p.length;
  Run(route, at.position, end, Or(p.speed, 18));
  at.position = end;
}

void Turn(const TrackPiece& p, GameObject* g, TrackCursor& at, std::vector<RoutePoint>& route) {
  float sign = p.angle >= 0 ? 1.0f : -1.0f;
  Vector3 centre = at.position + at.right() * (p.radius * sign);
  int samples = std::max(8, static_cast<int>(std::fabs(p.angle) / 4));
  std::vector<Vector3> left, right;
  float speed = Or(p.speed, Mathf::Clamp(4 * std::sqrt(p.radius), 12.0f, 40.0f));
  TrackCursor c = at;
  // The bank comes in and goes out without a crease where the turn meets the
  // straights (a crease is a kicker at speed), and is never so steep that
  // its crest throws a wheel off at the speed the level is ridden at: the
  // edge's lift over the arc curves at most by half of g there.
  const float arc = std::fabs(p.angle) * Mathf::Deg2Rad * p.radius;
  const float fast = Mathf::Max(speed, kBankedTurnSpeed) / 3.6f;
  const float halfWidth = p.width * 0.5f;
  const float steepest =
      0.5f * 9.81f * arc * arc / (halfWidth * 2 * Mathf::PI * Mathf::PI * fast * fast);
  const float tanBank = Mathf::Min(std::tan(std::fabs(p.bank) * Mathf::Deg2Rad), steepest);
  for (int i = 0; i <= samples; ++i) {
    float u = static_cast<float>(i) / samples;
    c.yaw = at.yaw + p.angle * u;
    // The centre line swings round the turn's centre.
    Vector3 out = Quaternion::Euler(0, p.angle * u, 0) * (at.position - centre);
    c.position = centre + out;
    float s = Mathf::Sin(Mathf::PI * u);
    Vector3 half = c.right() * halfWidth;
    float lift = halfWidth * tanBank * s * s * (p.bank < 0 ? -1.0f : 1.0f);
    // The outside edge rises, the inside one sinks: the rider leans in.
    Vector3 outside = Vector3::up() * lift;
    Vector3 l = c.position - half + (sign > 0 ? outside : -outside);
    Vector3 rr = c.position + half - (sign > 0 ? outside : -outside);
    left.push_back(l);
    right.push_back(rr);
    if (i > 0 && (i % 4 == 0 || i == samples)) Point(route, c.position, speed);
  }
  Strip(g, "banked_turn", left, right, PaintOf(p.type));
  at = c;
}

void Stairs(const TrackPiece& p, GameObject* g, TrackCursor& at, std::vector<RoutePoint>& route) {
  Vector3 f = at.forward();
  float run = p.length / p.count;
  Vector3 from = at.position;
  for (int i = 0; i < p.count; ++i) {
    Vector3 to = from + f * run;
    Slab(g, "step_" + std::to_string(i), from, to, p.width,
         PaintOf(p.type) * (i % 2 ? 0.85f : 1.0f));
    // The last step has no drop after it: four steps with a rise of 0.2 end 0.6 lower.
    from = i + 1 < p.count ? to - Vector3::up() * p.rise : to;
  }
  Run(route, at.position, from, Or(p.speed, 12));
  at.position = from;
}

}  // namespace

// Yaw 0 looks along +Z and yaw 90 along +X. The direction is always level, so a slope does not
// tilt the piece after it.
Vector3 TrackCursor::forward() const {
  float y = yaw * Mathf::Deg2Rad;
  return Vector3(std::sin(y), 0, std::cos(y));
}

Vector3 TrackCursor::right() const {
  float y = yaw * Mathf::Deg2Rad;
  return Vector3(std::cos(y), 0, -std::sin(y));
}

void LayPiece(const TrackPiece& p, GameObject* parent, TrackCursor& at,
              std::vector<RoutePoint>& route) {
  Vector3 f = at.forward();
  switch (p.type) {
    case Type::Straight:
    case Type::Bridge:
    case Type::Slope: {
      Vector3 end =
          at.position + f * p.length + Vector3::up() * (p.type == Type::Slope ? p.rise : 0);
      const char* name =
          p.type == Type::Bridge ? "bridge" : (p.type == Type::Slope ? "slope" : "straight");
      // A bridge is narrow on purpose: no kerb to save the rider there.
      Slab(parent, name, at.position, end, p.width, PaintOf(p.type), p.type != Type::Bridge);
      float fallback = p.type == Type::Bridge ? 14 : (p.type == Type::Slope ? 22 : 28);
      Run(route, at.position, end, Or(p.speed, fallback));
      at.position = end;
      break;
    }
    case Type::Kicker:
      Kicker(p, parent, at, route);
      break;
    case Type::Gap:
      Gap(p, parent, at, route);
      break;
    case Type::Rollers:
      Rollers(p, parent, at, route);
      break;
    case Type::Turn:
      Turn(p, parent, at, route);
      break;
    case Type::Stairs:
      Stairs(p, parent, at, route);
      break;
    case Type::Drop: {
      // A ledge: the track goes on lower down after a short flight.
      Vector3 end = at.position + f * p.length - Vector3::up() * p.height;
      Slab(parent, "drop_landing", end, end + f * 6, p.width, PaintOf(p.type), true);
      Point(route, end, Or(p.speed, 20));
      at.position = end + f * 6;
      Point(route, at.position, Or(p.speed, 20));
      break;
    }
  }
}

}  // namespace content
