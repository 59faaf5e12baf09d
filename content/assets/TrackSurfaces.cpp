#include "content/assets/TrackSurfaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/Environments.h"
#include "content/assets/MeshBuilder.h"
#include "content/assets/Meshes.h"
#include "content/assets/SurfaceTextures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/bicycle/GroundSurface.h"
#include "game/gameplay/RandomObjectActivator.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

constexpr float kBand = 1.0f;  // metres of one red or white band
constexpr float kEdgeWidth = 0.22f;
constexpr float kLift = 0.012f;  // above the surface, drawn as a decal

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// What each piece is laid with in each world: boards for ramps and bridges
// everywhere; packed dirt off-road and in the desert; worn asphalt with its
// lane marks in the city and on the mountain roads; concrete for the stunt
// decks and the park paths; tread plate for the drops.
Surface SurfaceFor(const std::string& piece, const TrackLookState& state, EnvironmentEnum env) {
  if (StartsWith(piece, "kicker") || StartsWith(piece, "gap") || piece == "bridge")
    return Surface::Wood;
  if (state.offroad) return Surface::Dirt;
  if (StartsWith(piece, "drop")) return Surface::Metal;
  if (state.gt) return Surface::Concrete;
  switch (env) {
    case EnvironmentEnum::DESSERT:
      return Surface::Dirt;
    case EnvironmentEnum::CITY:
    case EnvironmentEnum::MOUNTAINS:
      return Surface::Asphalt;
    case EnvironmentEnum::SUNNY:
      return Surface::Concrete;
  }
  return Surface::Concrete;
}

Color TintFor(Surface s, EnvironmentEnum env) {
  if (s == Surface::Dirt && env == EnvironmentEnum::DESSERT) return Color(1.0f, 0.86f, 0.66f);
  if (s == Surface::Asphalt && env == EnvironmentEnum::MOUNTAINS) return Color(0.93f, 0.9f, 0.86f);
  if (s == Surface::Concrete && env == EnvironmentEnum::SUNNY) return Color(1.0f, 0.95f, 0.86f);
  return Color::white();
}

GroundSurface::Kind SoundOf(Surface s, EnvironmentEnum env) {
  switch (s) {
    case Surface::Wood:
      return GroundSurface::Kind::Wood;
    case Surface::Dirt:
      return env == EnvironmentEnum::DESSERT ? GroundSurface::Kind::Gravel
                                             : GroundSurface::Kind::Dirt;
    case Surface::Asphalt:
      return GroundSurface::Kind::Asphalt;
    case Surface::Grass:
      return GroundSurface::Kind::Grass;
    case Surface::Sand:
      return GroundSurface::Kind::Sand;
    default:
      return GroundSurface::Kind::Concrete;
  }
}

std::shared_ptr<Material> MaterialFor(Surface s, EnvironmentEnum env) {
  static std::map<std::pair<int, int>, std::shared_ptr<Material>> made;
  auto& m = made[{static_cast<int>(s), static_cast<int>(env)}];
  if (!m) m = SurfaceMaterial(s, TintFor(s, env));
  return m;
}

// How a piece's edges are marked: kerbs on race roads and stunt decks, a
// painted line in town, a darker rut on dirt, hazard stripes on metal.
enum class EdgeStyle { Kerb, Line, Rut, Hazard, Boards, Park };

EdgeStyle EdgeFor(Surface s, EnvironmentEnum env, const TrackLookState& state) {
  if (s == Surface::Wood) return EdgeStyle::Boards;
  if (s == Surface::Metal) return EdgeStyle::Hazard;
  if (s == Surface::Dirt) return EdgeStyle::Rut;
  if (state.gt) return EdgeStyle::Kerb;
  if (env == EnvironmentEnum::CITY) return EdgeStyle::Line;
  if (env == EnvironmentEnum::SUNNY) return EdgeStyle::Park;
  return EdgeStyle::Kerb;
}

Color EdgeColor(EdgeStyle style, bool odd) {
  switch (style) {
    case EdgeStyle::Kerb:
      return odd ? Color(0.95f, 0.95f, 0.95f) : Color(0.86f, 0.14f, 0.12f);
    case EdgeStyle::Line:
      return Color(0.93f, 0.93f, 0.90f);
    case EdgeStyle::Rut:
      return odd ? Color(0.30f, 0.22f, 0.15f) : Color(0.34f, 0.25f, 0.17f);
    case EdgeStyle::Hazard:
      return odd ? Color(0.12f, 0.12f, 0.12f) : Color(0.95f, 0.78f, 0.10f);
    case EdgeStyle::Boards:
      return Color(0.42f, 0.28f, 0.16f);
    case EdgeStyle::Park:
      return odd ? Color(0.95f, 0.95f, 0.95f) : Color(0.20f, 0.55f, 0.85f);
  }
  return Color::white();
}

std::shared_ptr<Material> EdgeMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto e = Material::New("TrackEdge");
    e->decal = true;
    return e;
  }();
  return m;
}

bool OddBand(float along) {
  return static_cast<int>(std::floor(along / kBand)) % 2 != 0;
}

// One band strip between two edge lines (outer, inner) sampled in step;
// every vertex's band parity goes to `odd`, so the strip can be repainted.
void AddStrip(Mesh& m, std::vector<bool>& odd, const std::vector<Vector3>& outer,
              const std::vector<Vector3>& inner, const std::vector<float>& along) {
  for (size_t i = 0; i + 1 < outer.size(); ++i) {
    int base = static_cast<int>(m.vertices.size());
    bool o = OddBand(0.5f * (along[i] + along[i + 1]));
    for (const Vector3& v : {outer[i], inner[i], outer[i + 1], inner[i + 1]}) {
      m.vertices.push_back(v);
      m.colors.push_back(Color::white());
      odd.push_back(o);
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
std::shared_ptr<Mesh> SlabEdges(const Vector3& size, const Vector3& centre,
                                std::vector<bool>& odd) {
  auto m = Mesh::New("TrackEdges");
  const float top = centre.y + size.y * 0.5f + kLift;
  const float half = size.z * 0.5f;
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
    AddStrip(*m, odd, outer, inner, along);
  }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

// Bands along a smooth strip's two edges; its vertices come in (left, right) pairs.
std::shared_ptr<Mesh> StripEdges(const std::vector<Vector3>& v, std::vector<bool>& odd) {
  auto m = Mesh::New("TrackEdges");
  for (int side = 0; side < 2; ++side) {
    std::vector<Vector3> outer, inner;
    std::vector<float> along;
    float run = 0;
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
    AddStrip(*m, odd, outer, inner, along);
  }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

MeshFilter* AddEdges(GameObject* owner, std::shared_ptr<Mesh> mesh) {
  if (mesh->triangles.empty()) return nullptr;
  GameObject* g = GameObject::Create("edges", owner->transform());
  auto* filter = g->AddComponent<MeshFilter>();
  filter->sharedMesh = std::move(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(EdgeMaterial());
  r->castShadows = false;
  return filter;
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

// Posts from under a piece down to the ground, a pair every few metres with
// a beam across under the deck: what holds a raised track up. `rows` are
// (left, right) points of the piece's underside in the world; the boxes go
// into `mb` in the space of `space`, so a level's posts are one mesh.
void Supports(MeshBuilder& mb, Transform* space,
              const std::vector<std::pair<Vector3, Vector3>>& rows, float groundY, bool wood) {
  const float post = wood ? 0.22f : 0.4f;
  const Quaternion inverse = Quaternion::Inverse(space->rotation());
  for (const auto& [l, r] : rows) {
    Vector3 across = r - l;
    across.y = 0;
    if (across.magnitude() < 0.1f) continue;
    Quaternion yaw =
        inverse * Quaternion::LookRotation(Vector3(-across.z, 0, across.x), Vector3::up());
    bool any = false;
    for (const Vector3& p : {l, r}) {
      float h = p.y - groundY;
      if (h < 0.8f) continue;
      any = true;
      mb.Box(space->InverseTransformPoint(Vector3(p.x, groundY + h * 0.5f, p.z)),
             Vector3(post, h, post), yaw);
    }
    if (any)
      mb.Box(space->InverseTransformPoint((l + r) * 0.5f - Vector3(0, 0.15f, 0)),
             Vector3(across.magnitude() + post, 0.3f, post * 0.9f), yaw);
  }
}

void AddSupports(GameObject* owner, const char* name, const MeshBuilder& mb, Color color) {
  std::shared_ptr<Mesh> mesh = mb.Build(name);
  if (mesh->triangles.empty()) return;
  static std::shared_ptr<Material> paint = Material::New("SupportPaint");
  GameObject* g = GameObject::Create(name, owner->transform());
  for (Color& c : mesh->colors)
    c = color;
  mesh->MarkChanged();
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
}

// Underside rows of a box slab, every `spacing` metres along it.
std::vector<std::pair<Vector3, Vector3>> SlabRows(Transform* t, const Vector3& size,
                                                  const Vector3& centre, float spacing) {
  std::vector<std::pair<Vector3, Vector3>> rows;
  int n = std::max(1, static_cast<int>(std::round(size.z / spacing)));
  const float inset = std::min(0.5f, size.x * 0.2f);
  const float bottom = centre.y - size.y * 0.5f;
  for (int i = 0; i <= n; ++i) {
    // Ends pulled in a little so neighbouring pieces do not double up.
    float u = (static_cast<float>(i) + (i == 0 ? 0.15f : i == n ? -0.15f : 0)) / n;
    float z = centre.z - size.z * 0.5f + size.z * u;
    float half = size.x * 0.5f - inset;
    rows.emplace_back(t->TransformPoint({centre.x - half, bottom, z}),
                      t->TransformPoint({centre.x + half, bottom, z}));
  }
  return rows;
}

// The same for a smooth strip, from its (left, right) vertex pairs.
std::vector<std::pair<Vector3, Vector3>> StripRows(Transform* t, const std::vector<Vector3>& v,
                                                   float spacing) {
  std::vector<std::pair<Vector3, Vector3>> rows;
  float run = spacing;
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    if (i >= 2) run += Vector3::Distance(v[i], v[i - 2]);
    if (run < spacing) continue;
    run = 0;
    Vector3 l = t->TransformPoint(v[i]), r = t->TransformPoint(v[i + 1]);
    Vector3 in = (r - l) * 0.08f;
    rows.emplace_back(l + in - Vector3(0, 0.3f, 0), r - in - Vector3(0, 0.3f, 0));
  }
  return rows;
}

void ApplyLook(TrackLookState& state, EnvironmentEnum env) {
  for (TrackLookState::Piece& p : state.pieces) {
    MeshRenderer* r = p.renderer.get();
    if (!r) continue;
    Surface surface = SurfaceFor(p.name, state, env);
    r->SetSharedMaterial(MaterialFor(surface, env));
    if (GameObject* owner = p.owner.get()) {
      auto* sound = owner->GetComponent<GroundSurface>();
      if (!sound) sound = owner->AddComponent<GroundSurface>();
      sound->kind = SoundOf(surface, env);
    }
    if (MeshFilter* f = p.edges.get(); f && f->mesh()) {
      Mesh& m = *f->mesh();
      EdgeStyle style = EdgeFor(surface, env, state);
      for (size_t i = 0; i < m.colors.size() && i < p.odd.size(); ++i)
        m.colors[i] = EdgeColor(style, p.odd[i]);
      m.MarkChanged();
    }
  }
  // Roadside props of this world only: no pines in the city or the desert.
  std::vector<std::string> kinds;
  switch (env) {
    case EnvironmentEnum::MOUNTAINS:
      kinds = {"tree", "rock"};
      break;
    case EnvironmentEnum::SUNNY:
      kinds = {"palm", "rock"};
      break;
    case EnvironmentEnum::DESSERT:
      kinds = {"cactus", "rock"};
      break;
    case EnvironmentEnum::CITY:
      kinds = {"cone", "barrier"};
      break;
  }
  int n = 0;
  for (RandomObjectActivator* pick :
       state.gameObject()->GetComponentsInChildren<RandomObjectActivator>(true)) {
    std::vector<Ref<GameObject>> keep;
    for (Transform* c : pick->transform()->children()) {
      const std::string& name = c->gameObject()->name;
      bool fits = std::find(kinds.begin(), kinds.end(), name) != kinds.end();
      bool variant = fits || name == "tree" || name == "palm" || name == "cactus" ||
                     name == "rock" || name == "cone" || name == "barrier";
      if (!variant) continue;
      if (fits) keep.push_back(c->gameObject());
      c->gameObject()->SetActive(false);
    }
    if (keep.empty()) continue;
    pick->objects = keep;
    // Already on: choose again among what fits, as its own start would.
    if (pick->gameObject()->activeInHierarchy())
      keep[static_cast<size_t>(n++) % keep.size()]->SetActive(true);
  }
  if (GameObject* ground = state.ground.get()) {
    auto* sound = ground->GetComponent<GroundSurface>();
    if (!sound) sound = ground->AddComponent<GroundSurface>();
    sound->kind = SoundOf(LookOf(env).ground, env);
  }
}

}  // namespace

void TrackLookSwitch::OnEnable() {
  Transform* t = level ? level->transform() : nullptr;
  if (!t) return;
  if (auto* state = t->gameObject()->GetComponent<TrackLookState>()) ApplyLook(*state, environment);
}

void DressTrackSurfaces(GameObject* level, bool offroad, bool gt) {
  if (!level) return;
  Transform* track = level->transform()->Find("Track");
  if (!track) return;
  BuildScope scope;
  auto* state = level->AddComponent<TrackLookState>();
  state->offroad = offroad;
  state->gt = gt;
  if (Transform* ground = level->transform()->Find("ground")) state->ground = ground->gameObject();
  const float groundY = state->ground ? state->ground->transform()->position().y : -1e9f;
  GameObject* supports = GameObject::Create("Supports", level->transform());
  MeshBuilder concretePosts, woodPosts;
  std::vector<MeshRenderer*> looks;
  for (MeshRenderer* r : track->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    looks.push_back(r);
  for (MeshRenderer* r : looks) {
    GameObject* owner = r->transform()->parent() ? r->transform()->parent()->gameObject() : nullptr;
    auto* filter = r->GetComponent<MeshFilter>();
    if (!owner || !filter || !filter->mesh()) continue;
    if (owner->GetComponent<BoxCollider>() == nullptr &&
        owner->GetComponent<MeshCollider>() == nullptr)
      continue;
    TrackLookState::Piece piece;
    piece.renderer = r;
    piece.owner = owner;
    piece.name = owner->name;
    Soften(*filter->mesh());
    const bool wood =
        offroad || SurfaceFor(owner->name, *state, EnvironmentEnum::MOUNTAINS) == Surface::Wood;
    if (auto* box = owner->GetComponent<BoxCollider>()) {
      piece.edges = AddEdges(owner, SlabEdges(box->size, box->center, piece.odd));
      if (state->ground)
        Supports(wood ? woodPosts : concretePosts, supports->transform(),
                 SlabRows(owner->transform(), box->size, box->center, wood ? 5 : 8), groundY, wood);
    } else {
      piece.edges = AddEdges(owner, StripEdges(filter->mesh()->vertices, piece.odd));
      if (state->ground)
        Supports(wood ? woodPosts : concretePosts, supports->transform(),
                 StripRows(r->transform(), filter->mesh()->vertices, wood ? 5 : 8), groundY, wood);
    }
    state->pieces.push_back(std::move(piece));
  }
  AddSupports(supports, "support_concrete", concretePosts, Color(0.62f, 0.62f, 0.64f));
  AddSupports(supports, "support_wood", woodPosts, Color(0.46f, 0.32f, 0.20f));
  // Until an environment is chosen, the look of the one picked on the menu.
  ApplyLook(*state, GameManager::Instance().currentSelectedEnvironment);
}

}  // namespace content
