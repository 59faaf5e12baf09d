#include "content/levels/TrackTriggers.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/assets/MeshBuilder.h"
#include "content/assets/Meshes.h"
#include "content/assets/SceneryMeshes.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Texture.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/LoadGT_Level.h"
#include "game/gameplay/PlaneMover.h"
#include "game/gameplay/PlayFinishparticles.h"
#include "game/gameplay/PlayerHitterColliderActivator.h"
#include "game/gameplay/RagdolHandler.h"
#include "game/gameplay/RandomObjectActivator.h"
#include "game/gameplay/SnapshotCamera.h"
#include "game/gameplay/TrackSpawner.h"
#include "game/gameplay/TriggerWork.h"
#include "game/gameplay/TrollyProps.h"

using namespace engine;

namespace content {

namespace {

std::shared_ptr<Material> PropPaint() {
  static std::shared_ptr<Material> m = Material::New("PropPaint");
  return m;
}

// Owns what the level's cameras draw into for as long as the level lives.
class OwnedRenderTexture : public Component {
 public:
  std::shared_ptr<RenderTexture> texture;
};

AudioClip* Clip(const char* name) {
  // The library keeps every clip for the life of the process.
  return SoundLibrary::Get(name).get();
}

GameObject* Child(const char* name, GameObject* parent, const Vector3& local) {
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetLocalPosition(local);
  return g;
}

BoxCollider* Volume(GameObject* g, const Vector3& size) {
  auto* box = g->AddComponent<BoxCollider>();
  box->size = size;
  box->center = Vector3(0, size.y * 0.5f, 0);
  box->isTrigger = true;
  return box;
}

// An upward burst that plays once when its object is shown.
ParticleSystem* Burst(GameObject* parent, const char* name, const Vector3& local, Color color,
                      int count) {
  GameObject* g = Child(name, parent, local);
  g->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  auto* p = g->AddComponent<ParticleSystem>();
  p->loop = false;
  p->duration = 1;
  p->rateOverTime = 0;
  p->bursts = {{0, count}};
  p->startColor = color;
  p->startSpeed = 6;
  p->startLifetime = 1.2f;
  p->startSize = 0.18f;
  p->gravityModifier = 0.6f;
  p->shapeAngle = 35;
  p->colorOverLifetime = true;
  g->SetActive(false);
  return p;
}

// A gate arm that swings up about its hinge when the animator plays "Open".
std::shared_ptr<const AnimatorController> GateController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Barrier";
    AnimatorControllerLayer& base = c->AddLayer("Base");
    auto closed = std::make_shared<AnimationClip>("Closed", 1, true);
    closed->Hold("Hinge", Quaternion::identity());
    auto open = std::make_shared<AnimationClip>("Open", 0.8f, false);
    open->AddRotationKey("Hinge", 0, Quaternion::identity())
        .AddRotationKey("Hinge", 0.5f, Quaternion::Euler(0, 0, 70))
        .AddRotationKey("Hinge", 0.8f, Quaternion::Euler(0, 0, 85));
    base.AddState("Closed", ClipMotion(closed));
    base.AddState("Open", ClipMotion(open));
    base.defaultState = "Closed";
    return c;
  }();
  return shared;
}

std::shared_ptr<const AnimatorController> CoinController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Coin";
    auto spin = std::make_shared<AnimationClip>("Spin", 1.5f, true);
    for (int i = 0; i <= 3; ++i)
      spin->AddRotationKey("Disc", 0.5f * i, Quaternion::Euler(90, 120.0f * i, 0));
    c->AddLayer("Base").AddState("Spin", ClipMotion(spin));
    c->layers[0].defaultState = "Spin";
    return c;
  }();
  return shared;
}

void Gate(GameObject* volume, const Vector3& size) {
  // The gate stands at the far side of its volume, so it is open by the
  // time the bicycle gets there.
  GameObject* gate = Child("Gate", volume, Vector3(0, 0, size.z * 0.5f + 0.5f));
  const float half = size.x * 0.5f;
  const Color red = Color::FromBytes(220, 40, 30), white = Color::FromBytes(245, 245, 245);
  for (float side : {-1.0f, 1.0f})
    Look(Child("post", gate, Vector3(side * (half + 0.15f), 0.6f, 0)),
         BoxMesh(Vector3(0.25f, 1.2f, 0.25f), Color::FromBytes(90, 90, 95)));
  GameObject* hinge = Child("Hinge", gate, Vector3(-half, 1.05f, 0));
  for (int i = 0; i < 4; ++i)
    Look(Child("arm", hinge, Vector3(half * (0.25f + 0.5f * i), 0, 0)),
         BoxMesh(Vector3(half * 0.5f, 0.14f, 0.1f), i % 2 ? white : red));
  gate->AddComponent<Animator>()->SetController(GateController());
}

// The checkpoint's gate: two striped posts and a green banner across the
// track with white squares along it, and a band on the road to ride over.
// One mesh, shared by every gate of a width. It goes when it is taken.
std::shared_ptr<Mesh> GateMesh(float width) {
  static std::map<int, std::shared_ptr<Mesh>> made;
  auto& m = made[static_cast<int>(std::lround(width * 100))];
  if (m) return m;
  const Color green = Color::FromBytes(40, 190, 90);
  const Color white = Color::FromBytes(240, 240, 240);
  const float half = width * 0.5f + 0.35f;
  const float high = 3.2f;
  MeshBuilder mb;
  for (float side : {-1.0f, 1.0f})
    for (int band = 0; band < 4; ++band) {
      // Bands up the post, so it reads as a marker from far off.
      mb.color = band % 2 ? white : green;
      mb.Tube(Vector3(side * half, high * band / 4, 0),
              Vector3(side * half, high * (band + 1) / 4, 0), 0.09f, 8);
    }
  mb.color = green;
  mb.Box(Vector3(0, high - 0.35f, 0), Vector3(half * 2 + 0.2f, 0.6f, 0.08f));
  mb.color = white;
  for (int i = -2; i <= 2; ++i)
    mb.Box(Vector3(i * 0.7f, high - 0.35f, -0.05f), Vector3(0.34f, 0.34f, 0.02f));
  mb.color = green;
  mb.Box(Vector3(0, 0.015f, 0), Vector3(width, 0.02f, 0.5f));
  m = mb.Build("CheckpointGate");
  return m;
}

void Flags(GameObject* volume, const Vector3& size) {
  Look(Child("Flags", volume, Vector3::zero()), GateMesh(size.x));
}

void CoinLook(GameObject* volume) {
  GameObject* coin = Child("Coin", volume, Vector3(0, 1, 0));
  GameObject* disc = Child("Disc", coin, Vector3::zero());
  Look(disc, CylinderMesh(0.45f, 0.08f, Color::FromBytes(250, 200, 40)));
  coin->AddComponent<Animator>()->SetController(CoinController());
}

void SecurityCamera(GameObject* volume, TriggerWork* work, const Vector3& size) {
  // On a pole beside the track ahead, looking back at the rider coming.
  const Vector3 at(size.x * 0.5f + 3, 4, size.z * 0.5f + 8);
  GameObject* holder = Child("SecurityCamera", volume, at);
  holder->transform()->SetLocalRotation(
      Quaternion::LookRotation(Vector3(0, 1, 0) - at, Vector3::up()));
  auto* keep = holder->AddComponent<OwnedRenderTexture>();
  keep->texture = std::make_shared<RenderTexture>(640, 320, "SecurityCamera");
  auto* camera = holder->AddComponent<Camera>();
  camera->targetTexture = keep->texture.get();
  camera->farClipPlane = 600;
  camera->SetEnabled(false);
  holder->AddComponent<SnapshotCamera>()->snapCam = camera;
  work->CCTC_Cam = camera;
  Look(Child("body", holder, Vector3(0, 0, -0.2f)),
       BoxMesh(Vector3(0.3f, 0.25f, 0.5f), Color::FromBytes(60, 60, 65)));
  GameObject* pole = Child("pole", volume, Vector3(at.x, at.y * 0.5f, at.z));
  Look(pole, CylinderMesh(0.08f, at.y, Color::FromBytes(120, 120, 125)));
  volume->AddComponent<AudioListener>()->SetEnabled(false);
}

// Stones on a crag beside the track ahead, held until the volume lets them
// roll off its tilted top towards the rider.
void Stones(GameObject* volume, TriggerWork* work, const TrackSpot& at, const Vector3& size) {
  Quaternion turn = Quaternion::Euler(0, at.yaw, 0);
  const float top = 3.85f, below = 6, tilt = 12;
  const Vector3 crag(size.x * 0.5f + 4.1f, (top - below) * 0.5f, size.z * 0.5f + 8.5f);
  GameObject* rock = GameObject::Create("crag", volume->transform()->parent());
  rock->transform()->SetPositionAndRotation(at.position + turn * crag,
                                            turn * Quaternion::Euler(0, 0, tilt));
  const Vector3 cragSize(3, top + below, 9);
  rock->AddComponent<BoxCollider>()->size = cragSize;
  Look(rock, BoxMesh(cragSize, Color::FromBytes(125, 110, 95)));
  for (int i = 0; i < 3; ++i) {
    GameObject* stone = GameObject::Create("stone", volume->transform()->parent());
    float dx = 0.6f * (i - 1);
    Vector3 local(crag.x + dx, top + dx * std::tan(tilt * Mathf::Deg2Rad) + 0.6f,
                  crag.z + 2.5f * (i - 1));
    stone->transform()->SetPosition(at.position + turn * local);
    stone->AddComponent<SphereCollider>()->radius = 0.55f;
    auto* body = stone->AddComponent<Rigidbody>();
    body->SetMass(60);
    body->SetIsKinematic(true);
    Look(stone, RockMesh(1.1f, 7 + i));
    work->Stones.push_back(stone);
  }
}

// A sheet of water over the volume, its UV running 0..1 from shore to
// shore so the water pass knows where it is shallow.
std::shared_ptr<Mesh> WaterSheet(float width, float length) {
  auto m = Mesh::New("Water");
  const float x = width * 0.5f, z = length * 0.5f;
  m->vertices = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}};
  m->normals.assign(4, Vector3::up());
  m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  m->colors.assign(4, Color::white());
  m->triangles = {0, 2, 1, 1, 2, 3};
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Material> WaterMaterial(bool deep) {
  static std::shared_ptr<Material> made[2];
  auto& m = made[deep ? 1 : 0];
  if (!m) {
    m = Material::New(deep ? "DeepWater" : "Puddle",
                      deep ? Color::FromBytes(20, 70, 110) : Color::FromBytes(70, 95, 100, 220),
                      RenderingMode::Transparent);
    m->water = true;
  }
  return m;
}

void Water(GameObject* volume, const Vector3& size, bool deep) {
  GameObject* surface = Child(deep ? "Pond" : "Puddle", volume, Vector3(0, deep ? 0.4f : 0.03f, 0));
  GameObject* look = GameObject::Create("look", surface->transform());
  look->AddComponent<MeshFilter>()->sharedMesh = WaterSheet(size.x, size.z);
  auto* r = look->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(WaterMaterial(deep));
  r->castShadows = false;
  // A muddy bank round the pond, showing through where the water is shallow.
  if (deep) {
    GameObject* bank = Child("bank", surface, Vector3(0, -0.12f, 0));
    Look(bank, BoxMesh(Vector3(size.x + 1.6f, 0.1f, size.z + 1.6f), Color::FromBytes(78, 62, 44)));
  }
}

GameObject* Arch(GameObject* volume, const Vector3& size) {
  GameObject* arch = Child("FinishGate", volume, Vector3::zero());
  Look(arch, ArchMesh(size.x + 1, 3.5f, Color::FromBytes(230, 50, 40)));
  // A chequered band on the track under the gate.
  Look(Child("line", arch, Vector3::zero()), ChequeredLineMesh(size.x, 1.2f));
  return arch;
}

// Two bursts from the top of the arch's posts, shown with their parent.
std::vector<ParticleSystem*> Confetti(GameObject* parent, const Vector3& size) {
  std::vector<ParticleSystem*> out;
  for (float side : {-1.0f, 1.0f}) {
    ParticleSystem* p = Burst(parent, "confetti", Vector3(side * size.x * 0.5f, 3.2f, 0),
                              Color::FromBytes(255, 120, 200), 80);
    // Up and ahead over the rider who has just crossed, falling as it goes.
    p->transform()->SetLocalRotation(Quaternion::Euler(-50, -side * 15, 0));
    p->startSize = 0.2f;
    p->startLifetime = 2;
    p->gameObject()->SetActive(true);
    out.push_back(p);
  }
  return out;
}

const std::map<std::string, TriggerType>& WorkKinds() {
  static const std::map<std::string, TriggerType> kinds = {
      {"Barrier", TriggerType::Barrier},
      {"CheckPoint", TriggerType::CheckPoint},
      {"CCTV", TriggerType::CCTV},
      {"Stone", TriggerType::Stone},
      {"Coins", TriggerType::Coins},
      {"FinishLine", TriggerType::Finish},
      {"Water", TriggerType::Water},
      {"RoadWater", TriggerType::RoadWater},
      {"AttachTrolly", TriggerType::AttachTrolly}};
  return kinds;
}

void Work(GameObject* g, TriggerType type, const TrackSpot& at, const Vector3& size) {
  auto* work = g->AddComponent<TriggerWork>();
  work->triggerType = type;
  auto* source = g->AddComponent<AudioSource>();
  source->playOnAwake = false;
  switch (type) {
    case TriggerType::Barrier:
      Gate(g, size);
      work->BarrierOpenSound = Clip("gate_open");
      break;
    case TriggerType::CheckPoint: {
      Flags(g, size);
      // Half a metre up, as the bicycle comes back standing on its wheels.
      work->PlayerSpawnposition = Child("SpawnPosition", g, Vector3(0, 0.5f, 0))->transform();
      work->CheckPoint = Clip("checkpoint");
      work->PickParticle =
          Burst(g, "CheckpointSparkle", Vector3(0, 1, 0), Color::FromBytes(60, 230, 120), 30)
              ->gameObject();
      break;
    }
    case TriggerType::CCTV:
      SecurityCamera(g, work, size);
      work->CameraCaptureSound = Clip("camera_shutter");
      break;
    case TriggerType::Stone:
      Stones(g, work, at, size);
      work->LandSlidingSound = Clip("landslide");
      break;
    case TriggerType::Coins:
      CoinLook(g);
      work->CoinsCollect = Clip("coin");
      work->CoinsPickParticles =
          Burst(g, "CoinSparkle", Vector3(0, 1, 0), Color::FromBytes(255, 215, 60), 20)
              ->gameObject();
      break;
    case TriggerType::Finish: {
      Arch(g, size);
      GameObject* particles = Child("FinishParticles", g, Vector3::zero());
      Confetti(particles, size);
      particles->SetActive(false);
      work->FinishParticles = particles;
      work->FinishParticleSound = Clip("finish_burst");
      break;
    }
    case TriggerType::Water:
      Water(g, size, true);
      work->WaterSplashSound = Clip("splash");
      break;
    case TriggerType::RoadWater:
      Water(g, size, false);
      source->clip = Clip("water_loop");
      source->loop = true;
      break;
    default:
      break;
  }
}

// The finish arch, whose confetti both the volume and the gate can set off.
void FinishArch(GameObject* marker, GameObject* volume, const Vector3& size) {
  GameObject* arch = Arch(marker, size);
  auto* gate = arch->AddComponent<FinishPoint>();
  auto* play = volume->AddComponent<PlayFinishparticles>();
  for (ParticleSystem* p : Confetti(arch, size)) {
    p->playOnAwake = false;
    gate->allPartocles.push_back(p);
    play->allparticles.push_back(p);
  }
}

// A flag on each side: the rider sees where the ride will start again.
void ResetPosts(GameObject* marker, const Vector3& size) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject* post = Child("post", marker, Vector3(side * (size.x * 0.5f + 0.2f), 0, 0));
    post->transform()->SetLocalRotation(Quaternion::Euler(0, side > 0 ? 0 : 180, 0));
    Look(post, FlagMesh(1.8f, Color::FromBytes(40, 200, 230)));
  }
}

}  // namespace

void Look(GameObject* g, std::shared_ptr<Mesh> mesh) {
  GameObject* look = GameObject::Create("look", g->transform());
  look->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  look->AddComponent<MeshRenderer>()->SetSharedMaterial(PropPaint());
}

bool IsTriggerWorkKind(const std::string& kind) {
  return WorkKinds().count(kind) > 0;
}

bool IsTriggerKind(const std::string& kind) {
  static const std::set<std::string> tags = {"BackFlip",  "ResetPoint", "SlopeEnter",
                                             "SlopeExit", "Finish",     "DeadZone"};
  return IsTriggerWorkKind(kind) || tags.count(kind) > 0;
}

bool IsPropKind(const std::string& kind) {
  static const std::set<std::string> props = {"box",     "football",     "bowling_pin", "crate",
                                              "trolley", "plane",        "scenery",     "hitter",
                                              "ragdoll", "spawned_ramp", "gt_stand"};
  return props.count(kind) > 0;
}

void PlaceTrigger(GameObject* parent, const TrackPlacement& t, const TrackSpot& at) {
  GameObject* g = GameObject::Create(t.kind, parent->transform());
  // The volume's origin stands on the track: a reset point puts the
  // bicycle back just above it.
  g->transform()->SetPositionAndRotation(at.position, Quaternion::Euler(0, at.yaw, 0));
  Volume(g, t.size);
  auto work = WorkKinds().find(t.kind);
  if (work != WorkKinds().end()) {
    Work(g, work->second, at, t.size);
    return;
  }
  g->tag = t.kind;
  if (t.kind != "Finish" && t.kind != "ResetPoint") return;
  // A plain volume stays bare, whatever the track: what marks it for the
  // rider stands beside it.
  GameObject* marker = GameObject::Create(t.kind + "Marker", parent->transform());
  marker->transform()->SetPositionAndRotation(at.position, Quaternion::Euler(0, at.yaw, 0));
  if (t.kind == "Finish")
    FinishArch(marker, g, t.size);
  else
    ResetPosts(marker, t.size);
}

namespace {

// A light plane that crosses the sky ahead of the rider, easing into its
// dive so it is still in view at the start; whatever it strikes, it goes up
// in a blast.
void Plane(GameObject* g, const TrackPlacement& p, const TrackSpot& at) {
  // The spot is already `up` above the track; unset, the plane flies high.
  float height = p.up > 0 ? 0.0f : 40.0f;
  g->transform()->SetPosition(at.position + Vector3::up() * height);
  Look(g, BoxMesh(Vector3(1.2f, 1, 7), Color::FromBytes(235, 235, 240)));
  Look(Child("wing", g, Vector3(0, 0.2f, 0.8f)),
       BoxMesh(Vector3(10, 0.2f, 1.6f), Color::FromBytes(200, 40, 40)));
  Look(Child("tail", g, Vector3(0, 0.8f, -3)),
       BoxMesh(Vector3(3, 0.8f, 0.8f), Color::FromBytes(200, 40, 40)));
  g->AddComponent<BoxCollider>()->size = Vector3(10, 1, 7);
  auto* body = g->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  // It flies on along the track, sinking as it goes, well past the finish.
  GameObject* target = GameObject::Create("PlaneTarget", g->transform()->parent());
  Vector3 ahead = Quaternion::Euler(0, at.yaw, 0) * Vector3::forward();
  target->transform()->SetPosition(g->transform()->position() + ahead * 250.0f -
                                   Vector3::up() * 10.0f);
  auto* source = g->AddComponent<AudioSource>();
  source->clip = Clip("crash");
  source->playOnAwake = false;
  auto* mover = g->AddComponent<PlaneMover>();
  mover->targetPoint = target->transform();
  mover->movementDuration = 25;
  mover->moveOnStart = true;
  Transform* parent = g->transform()->parent();
  mover->blastEffect = [parent] {
    GameObject* blast = GameObject::Create("PlaneBlast", parent);
    Look(blast, SphereMesh(2.5f, Color::FromBytes(255, 140, 30)));
    Destroy(blast, 2);
    return blast;
  };
}

// One scenery object beside the track, a different one each time the level
// comes on, of the kinds that belong to the world it is ridden in (the
// track's look narrows the choice when the world is chosen).
void Scenery(GameObject* g, const TrackSpot& at, int seed) {
  g->transform()->SetPosition(at.position);
  auto* pick = g->AddComponent<RandomObjectActivator>();
  auto variant = [&](const char* name, std::shared_ptr<Mesh> mesh) {
    GameObject* v = Child(name, g, Vector3::zero());
    Look(v, std::move(mesh));
    pick->objects.push_back(v);
  };
  variant("tree", TreeMesh(5, seed));
  variant("palm", PalmMesh(5.5f, seed));
  variant("cactus", CactusMesh(2.6f, seed));
  variant("rock", RockMesh(1.4f, seed));
  variant("cone", TrafficConeMesh(0.8f));
  variant("barrier", BarrierMesh(2.5f));
}

// A beam across the track that is only solid a moment after the level
// starts, so it never strikes a rider standing on the spawn point.
void Hitter(GameObject* g, const TrackPlacement& p, const TrackSpot& at) {
  g->transform()->SetPosition(at.position);
  GameObject* beam = Child("hitter", g, Vector3::up() * (p.size.y > 0 ? p.size.y : 1.5f));
  beam->tag = "Hitter";
  beam->AddComponent<BoxCollider>()->size = Vector3(p.size.x, 0.3f, 0.3f);
  beam->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Look(beam, BoxMesh(Vector3(p.size.x, 0.3f, 0.3f), Color::FromBytes(230, 200, 30)));
  beam->SetActive(false);
  auto* arm = g->AddComponent<PlayerHitterColliderActivator>();
  arm->hitterObj = beam;
  arm->delay = p.size.z > 0 ? p.size.z : 1;
}

// A crash-test dummy standing by the track: as the level starts its limbs
// go loose and it is thrown off, gone a few seconds later.
void Ragdoll(GameObject* g, const TrackSpot& at) {
  g->transform()->SetPosition(at.position);
  struct Part {
    const char* name;
    Vector3 at, size;
  };
  const Part parts[] = {{"head", {0, 1.65f, 0}, {0.25f, 0.25f, 0.25f}},
                        {"torso", {0, 1.2f, 0}, {0.4f, 0.6f, 0.25f}},
                        {"legL", {-0.12f, 0.45f, 0}, {0.15f, 0.85f, 0.15f}},
                        {"legR", {0.12f, 0.45f, 0}, {0.15f, 0.85f, 0.15f}},
                        {"armL", {-0.32f, 1.2f, 0}, {0.12f, 0.6f, 0.12f}},
                        {"armR", {0.32f, 1.2f, 0}, {0.12f, 0.6f, 0.12f}}};
  for (const Part& part : parts) {
    GameObject* limb = Child(part.name, g, part.at);
    limb->AddComponent<BoxCollider>()->size = part.size;
    auto* body = limb->AddComponent<Rigidbody>();
    body->SetMass(5);
    body->SetIsKinematic(true);
    Look(limb, BoxMesh(part.size, Color::FromBytes(240, 190, 40)));
  }
  g->AddComponent<RagdolHandler>();
}

// A ramp laid from a template as its holder is made: the same ramp can
// stand at any spot of any track.
void SpawnedRamp(GameObject* g, const TrackSpot& at) {
  g->transform()->SetPosition(at.position);
  g->transform()->SetRotation(Quaternion::Euler(0, at.yaw, 0));
  g->AddComponent<TrackSpawner>()->trackPrefab = [] {
    GameObject* ramp = GameObject::Create("ramp");
    auto* box = ramp->AddComponent<BoxCollider>();
    box->size = Vector3(2, 0.4f, 3);
    box->center = Vector3(0, 0.2f, 1.5f);
    Look(ramp, RampMesh(2, 3, 0.4f));
    return ramp;
  };
}

// The GT arena's grandstand: four tiers of spectators under two
// floodlights, laid from its template as the level starts. It stands back
// from the track and has no colliders: it is there to be seen.
GameObject* Grandstand() {
  constexpr int kTiers = 4;
  constexpr int kSeats = 22;
  static const auto tier =
      BoxMesh(Vector3(kSeats + 2.0f, 0.6f, 1.3f), Color::FromBytes(150, 152, 158));
  static const auto front =
      BoxMesh(Vector3(kSeats + 2.0f, 0.9f, 0.12f), Color::FromBytes(200, 30, 35));
  static const auto stripe =
      BoxMesh(Vector3(kSeats + 2.0f, 0.18f, 0.14f), Color::FromBytes(245, 245, 245));
  static const auto pole = CylinderMesh(0.15f, 12, Color::FromBytes(120, 122, 128));
  static const auto lamp = BoxMesh(Vector3(2.2f, 0.9f, 0.4f), Color::FromBytes(255, 250, 220));
  // A few shirt colours, each one shared mesh, so the crowd is a handful of
  // draws however many sit in it.
  static const std::shared_ptr<Mesh> shirts[] = {
      BoxMesh(Vector3(0.45f, 0.7f, 0.35f), Color::FromBytes(230, 60, 50)),
      BoxMesh(Vector3(0.45f, 0.7f, 0.35f), Color::FromBytes(40, 110, 220)),
      BoxMesh(Vector3(0.45f, 0.7f, 0.35f), Color::FromBytes(250, 205, 40)),
      BoxMesh(Vector3(0.45f, 0.7f, 0.35f), Color::FromBytes(235, 235, 235)),
      BoxMesh(Vector3(0.45f, 0.7f, 0.35f), Color::FromBytes(40, 160, 80))};
  static const auto head = SphereMesh(0.16f, Color::FromBytes(225, 180, 140));

  GameObject* stand = GameObject::Create("grandstand");
  for (int t = 0; t < kTiers; ++t) {
    const float y = 0.3f + 0.6f * static_cast<float>(t), z = 1.3f * static_cast<float>(t);
    Look(Child("tier", stand, Vector3(0, y, z)), tier);
    for (int i = 0; i < kSeats; ++i) {
      // A steady pattern with gaps, the same every time the level starts.
      const int k = (i * 7 + t * 3) % 11;
      if (k == 4 || k == 9) continue;
      const Vector3 at(static_cast<float>(i) - (kSeats - 1) * 0.5f, y + 0.65f, z);
      Look(Child("fan", stand, at), shirts[k % 5]);
      Look(Child("head", stand, at + Vector3(0, 0.52f, 0)), head);
    }
  }
  Look(Child("front", stand, Vector3(0, 0.45f, -0.7f)), front);
  Look(Child("stripe", stand, Vector3(0, 0.7f, -0.78f)), stripe);
  for (float x : {-(kSeats * 0.5f + 1.5f), kSeats * 0.5f + 1.5f}) {
    Look(Child("floodlight", stand, Vector3(x, 6, 2)), pole);
    Look(Child("lamp", stand, Vector3(x, 12, 1.8f)), lamp);
  }
  return stand;
}

// Faces the track from whichever side it stands on, its feet on the level's
// ground, which lies a few metres below the track.
void GtStand(GameObject* g, const TrackPlacement& p, const TrackSpot& at) {
  g->transform()->SetPosition(at.position);
  g->transform()->SetRotation(Quaternion::Euler(0, at.yaw + (p.side > 0 ? 90.0f : -90.0f), 0));
  Transform* holder = g->transform();
  g->AddComponent<LoadGT_Level>()->gt_levelPrefab = [holder] {
    GameObject* stand = Grandstand();
    for (Transform* t = holder->parent(); t; t = t->parent()) {
      if (Transform* ground = t->Find("ground")) {
        stand->transform()->SetLocalPosition(
            Vector3(0, ground->position().y - holder->position().y, 0));
        break;
      }
    }
    return stand;
  };
}

}  // namespace

void PlaceProp(GameObject* parent, const TrackPlacement& p, const TrackSpot& at) {
  GameObject* g = GameObject::Create(p.kind, parent->transform());
  g->transform()->SetRotation(Quaternion::Euler(0, at.yaw, 0));
  if (p.kind == "football") {
    g->tag = "Football";
    g->transform()->SetPosition(at.position + Vector3::up() * 0.22f);
    g->AddComponent<SphereCollider>()->radius = 0.22f;
    g->AddComponent<Rigidbody>()->SetMass(0.45f);
    Look(g, SphereMesh(0.22f, Color::FromBytes(245, 245, 245)));
    return;
  }
  if (p.kind == "trolley") {
    g->AddComponent<TrollyProps>();
    g->transform()->SetPosition(at.position + Vector3::up() * 0.5f);
    g->AddComponent<BoxCollider>()->size = Vector3(1.2f, 1, 2);
    Look(g, BoxMesh(Vector3(1.2f, 0.6f, 2), Color::FromBytes(110, 80, 50)));
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.7f, 0.7f})
        Look(Child("wheel", g, Vector3(x, -0.35f, z)),
             SphereMesh(0.18f, Color::FromBytes(40, 40, 40)));
    return;
  }
  if (p.kind == "plane") return Plane(g, p, at);
  if (p.kind == "scenery") return Scenery(g, at, p.piece * 7 + static_cast<int>(p.along));
  if (p.kind == "hitter") return Hitter(g, p, at);
  if (p.kind == "ragdoll") return Ragdoll(g, at);
  if (p.kind == "spawned_ramp") return SpawnedRamp(g, at);
  if (p.kind == "gt_stand") return GtStand(g, p, at);
  Vector3 size(0.6f, 0.6f, 0.6f);
  Color color = Color::FromBytes(200, 60, 50);
  float mass = 3;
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
  g->transform()->SetPosition(at.position + Vector3::up() * (size.y * 0.5f));
  g->AddComponent<BoxCollider>()->size = size;
  g->AddComponent<Rigidbody>()->SetMass(mass);
  Look(g, p.kind == "crate" ? CrateMesh(1) : BoxMesh(size, color));
}

}  // namespace content
