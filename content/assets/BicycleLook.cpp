/*
 * Builds the painted meshes of a bicycle and hangs them on an existing prefab hierarchy. A table
 * of looks, created on first use, supplies colours and sizes; DressBicycle takes one look, finds
 * the prefab's moving parts by name and derives the frame's corner points from where the wheels
 * and pedals stand. Moving pieces are drawn in the space of the part that carries them, while the
 * rigid tubes gather in one frame mesh on the root. What it adds is named with the look_ prefix,
 * so that a second dressing passes over the old pieces while searching and then replaces them.
 */
#include "content/assets/BicycleLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "content/assets/MeshBuilder.h"
#include "content/assets/ShopBicycleLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// Each object DressBicycle creates must carry this prefix. One named plain fork_mesh would be
// taken for the prefab's fork on the next dressing.
constexpr const char* kLookPrefix = "look_";

// Case is ignored, so "Handlebar" contains "handlebar". An empty fragment is found in any
// non-empty name, so FindPart rules it out before calling.
bool NameHas(std::string_view name, std::string_view fragment) {
  auto it = std::search(name.begin(), name.end(), fragment.begin(), fragment.end(),
                        [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  return it != name.end();
}

// Depth-first search that tests a node before its children and returns the first hit, so a
// fragment match met early wins over an exact match further on. An empty fragment demands the
// exact name. Returns null when nothing fits.
Transform* FindPart(Transform* t, std::string_view exact, std::string_view fragment) {
  // Generated objects are skipped with everything below them. Otherwise, on a prefab with a
  // handlebar but no fork, the look_fork from the first dressing would be found as the fork.
  if (t->gameObject()->name.rfind(kLookPrefix, 0) == 0) return nullptr;
  if (t->gameObject()->name == exact ||
      (!fragment.empty() && NameHas(t->gameObject()->name, fragment)))
    return t;
  for (Transform* c : t->children())
    if (Transform* f = FindPart(c, exact, fragment)) return f;
  return nullptr;
}

// The static keeps one material for the whole run, so a property changed on it shows on every
// dressed bicycle.
std::shared_ptr<engine::Material> PaintMaterial() {
  // Colours live in the vertices; every part shares one white material.
  static std::shared_ptr<engine::Material> m = engine::Material::New("BicyclePaint");
  return m;
}

// Puts the mesh on a child at the part's origin, so its vertices must already be in the part's
// local space. The name is the key for replacement: two pieces on one part need different names,
// as fork and handlebar do when they share a part.
void Attach(Transform* part, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
            bool first) {
  for (Transform* c : part->children())
    if (c->gameObject()->name == name) engine::DestroyImmediate(c->gameObject());
  GameObject* g = GameObject::Create(name, part);
  g->layer = part->gameObject()->layer;
  g->transform()->SetLocalPosition(Vector3::zero());
  g->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = g->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(PaintMaterial());
  if (first) g->transform()->SetAsFirstSibling();
}

// Goes out to world space and back into `space`. The result fits the pose at the moment of the
// call: a fork already turned when dressed gets legs fitted to that turn.
Vector3 Local(Transform* space, Transform* root, Vector3 rootPoint) {
  return space->InverseTransformPoint(root->TransformPoint(rootPoint));
}

}  // namespace

// Built once, on the first call, so references handed out by the lookups stay valid. The order
// matters: LookForBicycle indexes it, and the first entry is the fallback of LookNamed.
const std::vector<BicycleLook>& BicycleLooks() {
  static const std::vector<BicycleLook> looks = [] {
    std::vector<BicycleLook> v;
    // Tyre, rim and saddle colours and the tube radius are not set here and keep the defaults of
    // BicycleLook.
    auto add = [&](const char* name, Color frame, Color accent, float radius, int spokes,
                   float tire) {
      BicycleLook l;
      l.name = name;
      l.frameColor = frame;
      l.accentColor = accent;
      l.wheelRadius = radius;
      l.spokes = spokes;
      l.tireThickness = tire;
      v.push_back(l);
    };
    add("Street", Color(0.85f, 0.12f, 0.10f), Color(0.95f, 0.95f, 0.95f), 0.34f, 24, 0.035f);
    add("Racer", Color(0.10f, 0.35f, 0.85f), Color(0.98f, 0.85f, 0.10f), 0.35f, 28, 0.025f);
    add("Trail", Color(0.15f, 0.55f, 0.20f), Color(0.10f, 0.10f, 0.10f), 0.34f, 32, 0.05f);
    add("Stunt", Color(0.95f, 0.55f, 0.05f), Color(0.10f, 0.10f, 0.10f), 0.26f, 36, 0.045f);
    add("Shadow", Color(0.12f, 0.12f, 0.14f), Color(0.90f, 0.10f, 0.10f), 0.34f, 24, 0.04f);
    add("Candy", Color(0.90f, 0.35f, 0.65f), Color(0.30f, 0.85f, 0.90f), 0.32f, 20, 0.035f);
    add("Gold", Color(0.85f, 0.68f, 0.20f), Color(0.15f, 0.15f, 0.15f), 0.35f, 32, 0.03f);
    add("Downhill", Color(0.55f, 0.10f, 0.70f), Color(0.95f, 0.95f, 0.95f), 0.36f, 32, 0.06f);
    // Shop looks follow the eight above, so their indices start at 8 and shift if another look is
    // added before them.
    for (const BicycleLook& l : ShopBicycleLooks())
      v.push_back(l);
    return v;
  }();
  return looks;
}

const BicycleLook& LookNamed(std::string_view name) {
  // Sizes are compared first because std::equal gets just the start of the second range and would
  // read past a shorter name. The first match wins, so a later look with the same name can't be
  // reached by name.
  for (const BicycleLook& l : BicycleLooks())
    if (l.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), l.name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return l;
  return BicycleLooks().front();
}

const BicycleLook& LookForBicycle(int index) {
  const auto& looks = BicycleLooks();
  int n = static_cast<int>(looks.size());
  // A remainder can be negative in C++, so n is added and the remainder taken again. With 10
  // looks, 12 gives 2, and -1 gives -1, then 9.
  return looks[static_cast<size_t>(((index % n) + n) % n)];
}

std::shared_ptr<engine::Mesh> WheelMesh(const BicycleLook& look) {
  MeshBuilder mb;
  const Vector3 axis = Vector3::right();
  float tyre = look.tireThickness;
  // The tyre's centre line lies one thickness inside the wheel radius, so its outer edge lands on
  // that radius: for Street 0.34 - 0.035 = 0.305, and 0.305 + 0.035 is 0.34 again.
  float rimR = look.wheelRadius - tyre;
  mb.color = look.tireColor;
  mb.Torus(Vector3::zero(), axis, rimR, tyre, 36, 8);
  mb.color = look.rimColor;
  mb.Torus(Vector3::zero(), axis, rimR - tyre * 0.6f, tyre * 0.35f, 36, 5);
  mb.Tube({-0.05f, 0, 0}, {0.05f, 0, 0}, 0.022f, 10);
  // Spokes lace from alternate hub flanges to the rim.
  for (int i = 0; i < look.spokes; ++i) {
    float a = 2 * engine::Mathf::PI * i / look.spokes;
    // Spokes end inside the rim's tube, so no gap shows: for Street at 0.277, where the rim covers
    // about 0.272 to 0.296.
    Vector3 rim(0, std::sin(a) * (rimR - tyre * 0.8f), std::cos(a) * (rimR - tyre * 0.8f));
    Vector3 hub(i % 2 ? 0.035f : -0.035f, std::sin(a) * 0.02f, std::cos(a) * 0.02f);
    mb.Tube(hub, rim, 0.0022f, 3, false);
  }
  return mb.Build("Wheel");
}

std::shared_ptr<engine::Mesh> CrankMesh(const BicycleLook& look) {
  MeshBuilder mb;
  mb.color = look.rimColor;
  mb.Torus({0.04f, 0, 0}, Vector3::right(), 0.09f, 0.012f, 24, 5);
  mb.Tube({-0.07f, 0, 0}, {0.07f, 0, 0}, 0.018f, 8);
  mb.color = Color(0.2f, 0.2f, 0.22f);
  // The arms point opposite ways, one from y = 0 down to -0.17, the other up to 0.17. The pedals
  // follow this length, but their x is fixed to start at 0.085, the arm's outer face.
  const float arm = 0.17f;
  mb.Box({0.075f, -arm * 0.5f, 0}, {0.02f, arm, 0.03f});
  mb.Box({-0.075f, arm * 0.5f, 0}, {0.02f, arm, 0.03f});
  mb.color = Color(0.1f, 0.1f, 0.1f);
  mb.Box({0.13f, -arm, 0}, {0.09f, 0.02f, 0.1f});
  mb.Box({-0.13f, arm, 0}, {0.09f, 0.02f, 0.1f});
  return mb.Build("Crank");
}

std::shared_ptr<engine::Mesh> HandlebarMesh(const BicycleLook& look, const Vector3& stemFrom) {
  MeshBuilder mb;
  mb.color = look.rimColor;
  // The stem rises from the head tube and bends forward to the clamp, so
  // the bar sits on the frame wherever the steering pivot is.
  const Vector3 clamp(0, 0, 0);
  // The bend lies 35% of the way to the clamp along z. With the default stemFrom (0, -0.05, -0.08)
  // that is z = -0.052, and y becomes -0.02 because the stem starts more than 0.01 below the
  // clamp.
  Vector3 bend(stemFrom.x, clamp.y, stemFrom.z + (clamp.z - stemFrom.z) * 0.35f);
  if (stemFrom.y < clamp.y - 0.01f) bend.y = clamp.y - 0.02f;
  mb.Tube(stemFrom, bend, look.tubeRadius * 0.9f, 8);
  mb.Tube(bend, clamp, look.tubeRadius * 0.9f, 8);
  mb.Tube({-0.3f, 0, 0}, {0.3f, 0, 0}, look.tubeRadius * 0.8f, 8);
  mb.color = look.accentColor;
  // The grips are thicker than the bar, so they cover its last 0.1 m and reach 0.03 m past each
  // end.
  mb.Tube({-0.33f, 0, 0}, {-0.2f, 0, 0}, look.tubeRadius * 1.3f, 8);
  mb.Tube({0.2f, 0, 0}, {0.33f, 0, 0}, look.tubeRadius * 1.3f, 8);
  return mb.Build("Handlebar");
}

void DressBicycle(GameObject* bicycleRoot, const BicycleLook& look) {
  if (!bicycleRoot) return;
  Transform* root = bicycleRoot->transform();
  // Wheels and pedals must match by exact name; fork, handlebar and swing arm also accept a name
  // containing the fragment.
  Transform* front = FindPart(root, "coll_front_wheel", "");
  Transform* rear = FindPart(root, "coll_rear_wheel", "");
  Transform* pedals = FindPart(root, "bicycle_pedals", "");
  Transform* fork = FindPart(root, "bicycle_fork", "fork");
  Transform* bar = FindPart(root, "bicycle_handlebar", "handlebar");
  Transform* swing = FindPart(root, "bicycle_swing_arm", "swing");

  const float r = look.wheelRadius;
  Vector3 R = rear ? root->InverseTransformPoint(rear->position()) : Vector3(0, r, -0.52f);
  Vector3 F = front ? root->InverseTransformPoint(front->position()) : Vector3(0, r, 0.52f);
  Vector3 along = (F - R);
  // Height is dropped so that hubs at unequal heights don't tilt the forward direction. Hubs
  // nearly above each other fall back to the root's forward, as a near-zero vector has no useful
  // direction.
  along.y = 0;
  Vector3 fwd = along.magnitude() > 0.1f ? along.normalized() : Vector3::forward();
  float base = std::max(0.6f, (F - R).magnitude());
  Vector3 up = Vector3::up();

  // Proportions follow the wheelbase, so a stunt bike comes out small.
  float k = base / 1.04f;
  Vector3 bb = pedals ? root->InverseTransformPoint(pedals->position())
                      : R + fwd * (base * 0.42f) + up * (-0.05f * k);
  // With default hubs, r = 0.34 and no pedals part, bb is about (0, 0.29, -0.08), seatTop (0,
  // 0.81, -0.24) and headTop (0, 0.84, 0.32).
  Vector3 seatTop = bb + up * (0.52f * k) - fwd * (0.16f * k);
  Vector3 headTop = F + up * (0.5f * k) - fwd * (0.2f * k);
  Vector3 headLow = F + up * (0.3f * k) - fwd * (0.13f * k);
  const float tr = look.tubeRadius;

  MeshBuilder frame;
  frame.color = look.frameColor;
  frame.Tube(bb, seatTop, tr);
  frame.Tube(bb, headLow, tr * 1.2f);
  frame.Tube(seatTop, headTop, tr);
  frame.Tube(headLow, headTop, tr * 1.3f);
  frame.color = look.saddleColor;
  frame.Tube(seatTop, seatTop + up * 0.08f * k, tr * 0.7f);
  frame.Box(seatTop + up * 0.1f * k + fwd * 0.02f, {0.14f, 0.04f, 0.26f});

  MeshBuilder stays;
  stays.color = look.frameColor;
  for (float side : {-1.0f, 1.0f}) {
    Vector3 hub = R + Vector3(0.06f * side, 0, 0);
    stays.Tube(hub, bb + Vector3(0.03f * side, 0, 0), tr * 0.7f);
    stays.Tube(hub, seatTop - up * 0.04f + Vector3(0.02f * side, 0, 0), tr * 0.6f);
  }
  // The stays are drawn anew in the swing arm's space so they move with it. The root-space set is
  // then left out, or a second, rigid pair would show.
  if (swing) {
    MeshBuilder local;
    local.color = look.frameColor;
    for (float side : {-1.0f, 1.0f}) {
      Vector3 hub = R + Vector3(0.06f * side, 0, 0);
      local.Tube(Local(swing, root, hub), Local(swing, root, bb + Vector3(0.03f * side, 0, 0)),
                 tr * 0.7f);
      local.Tube(Local(swing, root, hub),
                 Local(swing, root, seatTop - up * 0.04f + Vector3(0.02f * side, 0, 0)), tr * 0.6f);
    }
    Attach(swing, "look_swing_arm", local.Build("SwingArm"), false);
  } else {
    frame.Add(stays);
  }

  // Fork legs from the head tube to the front hub, in the fork's own space
  // so they turn with the steering.
  Transform* forkSpace = fork ? fork : (bar ? bar : nullptr);
  MeshBuilder forkMb;
  forkMb.color = look.accentColor;
  Transform* space = forkSpace ? forkSpace : root;
  auto P = [&](Vector3 p) { return Local(space, root, p); };
  forkMb.Tube(P(headTop + up * 0.03f), P(headLow - up * 0.02f), tr * 1.1f);
  for (float side : {-1.0f, 1.0f})
    forkMb.Tube(P(headLow + Vector3(0.05f * side, 0, 0)), P(F + Vector3(0.05f * side, 0, 0)),
                tr * 0.75f);
  if (forkSpace)
    Attach(forkSpace, "look_fork", forkMb.Build("Fork"), false);
  else
    frame.Add(forkMb);

  Transform* barSpace = bar ? bar : forkSpace;
  if (barSpace) {
    // The bar is where the rider's hands hold it (the handlebar part's
    // origin); without a part of its own it sits just above the head tube.
    Vector3 clamp = bar ? Vector3::zero() : Local(barSpace, root, headTop + up * 0.05f);
    // HandlebarMesh has its clamp at the origin, so the stem's start is passed relative to the
    // clamp.
    Vector3 stemFrom = Local(barSpace, root, headTop + up * 0.03f) - clamp;
    Attach(barSpace, "look_handlebar", HandlebarMesh(look, stemFrom), false);
    // Attach leaves the piece at the part's origin; this moves it to the clamp and so undoes the
    // subtraction above.
    if (Transform* h = barSpace->Find("look_handlebar")) h->SetLocalPosition(clamp);
  } else {
    MeshBuilder handle;
    handle.color = look.rimColor;
    Vector3 stem = headTop + up * 0.05f + fwd * 0.06f;
    handle.Tube(headTop, stem, tr * 0.9f);
    handle.Tube(stem - Vector3(0.3f, 0, 0), stem + Vector3(0.3f, 0, 0), tr * 0.8f);
    handle.color = look.accentColor;
    handle.Tube(stem - Vector3(0.33f, 0, 0), stem - Vector3(0.2f, 0, 0), tr * 1.3f);
    handle.Tube(stem + Vector3(0.2f, 0, 0), stem + Vector3(0.33f, 0, 0), tr * 1.3f);
    frame.Add(handle);
  }
  // Parts the prefab lacks still show, fixed to the frame.
  auto fixedHolder = [&](const std::string& name, Vector3 at) {
    // Crank and wheel meshes are centred on their own axle, so they need an object at the right
    // place instead of merging into the frame. A holder from an earlier dressing is reused and
    // moved.
    Transform* holder = nullptr;
    for (Transform* ch : root->children())
      if (ch->gameObject()->name == name) holder = ch;
    if (!holder) holder = GameObject::Create(name, root)->transform();
    holder->SetLocalPosition(at);
    return holder;
  };
  Attach(pedals ? pedals : fixedHolder("look_crank_holder", bb), "look_crank", CrankMesh(look),
         false);
  // Stays, fork and handle may have been merged into `frame` by now, so it must be built after
  // them.
  Attach(root, "look_frame", frame.Build("Frame"), false);
  Attach(front ? front : fixedHolder("look_front_hub", F), "look_front_wheel", WheelMesh(look),
         true);
  Attach(rear ? rear : fixedHolder("look_rear_hub", R), "look_rear_wheel", WheelMesh(look), true);
}

}  // namespace content
