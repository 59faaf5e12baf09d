#include "content/scenes/BikeTestTrack.h"

#include <cmath>
#include <string>

#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "content/scenes/BackToMenu.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TestTrackSlopeView.h"
#include "content/scenes/TrackLook.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Automation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/BindListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/CinematicCameraPositionsContainer.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

constexpr float kTurnRadius = 30;
constexpr float kLoopLength = 300;  // the two straights run from z = 0 to here
constexpr float kLaneGap = 2 * kTurnRadius;
// The kicker curves up in short boards so the wheels are not stopped at its
// foot; the landing is steep enough that a bicycle coming down out of a flip
// meets it without a slam, and long enough to be met.
constexpr int kKickerBoards = 12;
constexpr float kKickerBoard = 0.8f;
constexpr float kLandingAngle = 20;
// The roll-in hill: climbed at an even pace and given back on the way down.
constexpr float kHillHeight = 9;
constexpr float kHillTop = 130;
constexpr float kHillEnd = 195;
constexpr float kHillStart = 50;

GameObject* StaticBox(const std::string& name, const Vector3& centre, const Vector3& size,
                      const Quaternion& rotation = Quaternion::identity()) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPositionAndRotation(centre, rotation);
  g->AddComponent<BoxCollider>()->size = size;
  return g;
}

// Flat ground as a triangle grid: a ray against one huge box gets imprecise
// hundreds of metres from its centre, and the wheels would feel it as a bob.
void Ground(const Vector3& from, const Vector3& to, float cell) {
  int nx = static_cast<int>(std::ceil((to.x - from.x) / cell));
  int nz = static_cast<int>(std::ceil((to.z - from.z) / cell));
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x)
      vertices.emplace_back(from.x + x * cell, from.y, from.z + z * cell);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  GameObject* g = GameObject::Create("ground");
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

// A ramp rising from `foot` (on the ground) at `angle` degrees, along +z
// turned by `yaw`; its top surface starts exactly at the foot so the wheels
// roll on without a step. Returns the height of its top edge.
float Ramp(const std::string& name, const Vector3& foot, float length, float width, float angle,
           float yaw = 0) {
  const float thick = 0.6f;
  Quaternion pitch = Quaternion::Euler(-angle, yaw, 0);
  Vector3 alongTop = pitch * Vector3(0, 0, length * 0.5f);
  Vector3 down = pitch * Vector3(0, -thick * 0.5f, 0);
  StaticBox(name, foot + alongTop + down, Vector3(width, thick, length), pitch);
  return length * Mathf::Sin(angle * Mathf::Deg2Rad);
}

// Half a circle banked toward its centre, as one smooth surface: the bank
// eases in and out so the straights meet it flat.
void BankedTurn(const Vector3& centre, float radius, float width, float maxBank) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const int segments = 48;
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / segments;
    float theta = Mathf::PI * (1 - u);  // from the -x side over +z to the +x side
    float bank = maxBank * Mathf::Sin(Mathf::PI * u) * Mathf::Deg2Rad;
    Vector3 dir(std::cos(theta), 0, std::sin(theta));
    Vector3 inner = centre + dir * (radius - width * 0.5f);
    Vector3 outer = centre + dir * (radius + width * 0.5f);
    outer.y = width * std::tan(bank);
    inner.y = 0.01f;
    vertices.push_back(inner);
    vertices.push_back(outer);
  }
  for (int i = 0; i < segments; ++i) {
    int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    triangles.insert(triangles.end(), {a, b, c, b, d, c});
  }
  GameObject* g = GameObject::Create("banked_turn");
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

GameObject* UiElement(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                      Vector2 position, Vector2 size) {
  GameObject* g = GameObject::Create<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(g->transform());
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  g->AddComponent<Image>()->color = Color(1, 1, 1, 0.35f);
  return g;
}

// A caption over a control, so a player can tell the squares apart.
void Label(GameObject* control, const std::string& caption) {
  GameObject* g = GameObject::Create<RectTransform>(control->name + "Label", control->transform());
  static_cast<RectTransform*>(g->transform())->Stretch();
  auto* text = g->AddComponent<Text>();
  text->text = caption;
  text->fontSize = 34;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(0.1f, 0.1f, 0.1f, 0.9f);
  text->raycastTarget = false;
}

void HoldButton(const std::string& name, const std::string& caption, Transform* parent,
                Vector2 anchor, Vector2 position, InputControls* controls, float code) {
  GameObject* g = UiElement(name, parent, anchor, Vector2(0.5f, 0.5f), position, Vector2(200, 200));
  Label(g, caption);
  auto* button = g->AddComponent<Button>();
  button->onPress.AddListener(
      engine::ui::BindListener(controls, [code](InputControls& c) { c.OnPointerDown(code); }));
  button->onRelease.AddListener(
      engine::ui::BindListener(controls, [code](InputControls& c) { c.OnPointerUp(code); }));
}

// Switches the bicycle's input component, and the caption of the layout
// button with it.
bool ApplyControls(const std::string& layout, std::string& error) {
  if (layout != "buttons" && layout != "keys" && layout != "sticks") {
    error = "expected buttons, keys or sticks";
    return false;
  }
  auto* buttons = FindObjectOfType<InputControls>(true);
  auto* keys = FindObjectOfType<keyboardControls>(true);
  auto* sticks = FindObjectOfType<mobileControls>(true);
  if (!buttons || !keys || !sticks) {
    error = "this scene has no selectable bicycle controls";
    return false;
  }
  buttons->gameObject()->SetActive(layout == "buttons");
  keys->SetEnabled(layout == "keys");
  sticks->gameObject()->SetActive(layout == "sticks");
  if (GameObject* caption = GameObject::Find("LayoutBtnText"))
    if (auto* text = caption->GetComponent<Text>()) text->text = "Controls: " + layout;
  return true;
}

// The next layout after the one in use: buttons, keys, sticks, round again.
void NextControls() {
  auto* buttons = FindObjectOfType<InputControls>(true);
  auto* keys = FindObjectOfType<keyboardControls>(true);
  std::string next = "buttons";
  if (buttons && buttons->gameObject()->activeInHierarchy())
    next = "keys";
  else if (keys && keys->enabled())
    next = "sticks";
  std::string error;
  ApplyControls(next, error);
}

void BuildControls(ControlHub* hub) {
  GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  BackToMenu::Add(canvasObject);
  // Keyboard riders pick "keys" for the full set (weight shift, restart).
  Button* layout = ui::MakeButton("LayoutBtn", canvasObject, "Controls: buttons", {0, 0}, {440, 90},
                                  theme::kButton, [] { NextControls(); });
  RectTransform* layoutRect = ui::Rect(layout->gameObject());
  layoutRect->anchorMin = layoutRect->anchorMax = Vector2(0.5f, 1);
  layoutRect->pivot = Vector2(0.5f, 1);
  layoutRect->anchoredPosition = Vector2(0, -30);

  // The gameplay screen's buttons, on by default.
  GameObject* panel = GameObject::Create<RectTransform>("InputControls", canvasObject->transform());
  static_cast<RectTransform*>(panel->transform())->Stretch();
  auto* buttons = panel->AddComponent<InputControls>();
  buttons->controlHub = hub;
  Transform* p = panel->transform();
  HoldButton("PedalBtn", "Pedal", p, Vector2(1, 0), Vector2(-160, 160), buttons, 1);
  HoldButton("BrakeBtn", "Brake", p, Vector2(1, 0), Vector2(-400, 160), buttons, 2);
  HoldButton("RightBtn", "Right", p, Vector2(0, 0), Vector2(400, 160), buttons, 3);
  HoldButton("LeftBtn", "Left", p, Vector2(0, 0), Vector2(160, 160), buttons, 4);
  HoldButton("RestartBtn", "Restart", p, Vector2(1, 1), Vector2(-120, -120), buttons, 5);

  // Two sticks and their buttons, switched on with "controls sticks".
  GameObject* sticks =
      GameObject::Create<RectTransform>("MobileControls", canvasObject->transform());
  static_cast<RectTransform*>(sticks->transform())->Stretch();
  auto* mobile = sticks->AddComponent<mobileControls>();
  Transform* s = sticks->transform();
  GameObject* right =
      UiElement("Stick", s, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), Vector2(360, 360));
  // Knobs rest in the middle of their pad; the sticks move them from there.
  UiElement("KnobRight", right->transform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
            Vector2(0, 0), Vector2(120, 120))
      ->GetComponent<Image>()
      ->raycastTarget = false;
  GameObject* left =
      UiElement("Stick", s, Vector2(0, 0), Vector2(1, 0), Vector2(400, 20), Vector2(360, 140));
  UiElement("KnobLeft", left->transform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
            Vector2(100, 100))
      ->GetComponent<Image>()
      ->raycastTarget = false;
  mobile->bgImgJoyRight = right->GetComponent<Image>();
  mobile->bgImgJoyLeft = left->GetComponent<Image>();
  Label(UiElement("Button_X", s, Vector2(1, 0.5f), Vector2(0.5f, 0.5f), Vector2(-120, 0),
                  Vector2(160, 160)),
        "Rear brake");
  Label(UiElement("Button_R", s, Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(-120, -120),
                  Vector2(140, 140)),
        "Restart");
  Label(UiElement("Button_Rf", s, Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(-300, -120),
                  Vector2(140, 140)),
        "Start over");
  Label(UiElement("Button_rev", s, Vector2(0, 0.5f), Vector2(0.5f, 0.5f), Vector2(120, 0),
                  Vector2(160, 160)),
        "Reverse");
  sticks->SetActive(false);

  GameObject* keys = GameObject::Create("KeyboardControls");
  keys->AddComponent<keyboardControls>()->SetEnabled(false);
}

// The hill's height along the first straight: an even climb, a short top,
// and a steeper roll-in down to the kicker, each eased into the next so the
// wheels meet no crease.
float HillAt(float z) {
  auto ease = [](float u) { return 0.5f - 0.5f * std::cos(Mathf::PI * Mathf::Clamp01(u)); };
  const float top = kHillTop, end = kHillEnd;
  if (z <= top) return kHillHeight * ease((z - kHillStart) / (top - kHillStart));
  float downFrom = top + 5;
  return kHillHeight * (1 - ease((z - downFrom) / (end - downFrom)));
}

// Wide enough that a rider drifting off the lane stays on it, with its
// flanks falling gently to the field.
void RollInHill() {
  const float half = 10, flank = 8;
  const float xs[] = {-half - flank, -half, half, half + flank};
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  int rows = 0;
  for (float z = kHillStart; z <= kHillEnd + 0.01f; z += 1, ++rows) {
    float h = HillAt(z);
    for (int i = 0; i < 4; ++i)
      vertices.emplace_back(xs[i], (i == 0 || i == 3) ? 0.01f : h + 0.01f, z);
  }
  for (int r = 0; r + 1 < rows; ++r)
    for (int i = 0; i < 3; ++i) {
      int a = r * 4 + i, b = a + 1, c = a + 4, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  GameObject* g = GameObject::Create("roll_in_hill");
  g->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

// A volume across the slope lane that the bicycle's frame passes through.
void SlopeMarker(const std::string& tag, float z) {
  GameObject* g = StaticBox(tag, Vector3(kLaneGap, 1.5f, z), Vector3(6, 3, 1));
  g->GetComponent<BoxCollider>()->isTrigger = true;
  g->tag = tag;
}

// The gameplay camera behind the bicycle, and three fixed views that ride
// along with it: beside the rider, ahead looking back, and high above.
void BuildCamera(const BicycleParts& bike, GameObject* rider) {
  GameObject* holder = GameObject::Create("CameraPositions", bike.root->transform());
  holder->AddComponent<CinematicCameraPositionsContainer>();
  struct View {
    const char* name;
    Vector3 at;
    Vector3 euler;
  } views[] = {{"CameraView_side", {3.5f, 1.2f, 0}, {8, -90, 0}},
               {"CameraView_front", {0, 1.4f, 4.5f}, {10, 180, 0}},
               {"CameraView_top", {0, 9, -5}, {60, 0, 0}}};

  GameObject* g = GameObject::Create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->SetPosition(BikeTestTrack::spawn() + Vector3(0, 2.7f, -4.7f));
  g->AddComponent<Camera>()->farClipPlane = 2000;
  g->AddComponent<AudioListener>();
  auto* follow = g->AddComponent<BikeCamera>();
  for (const View& v : views) {
    GameObject* view = GameObject::Create(v.name, holder->transform());
    view->transform()->SetLocalPosition(v.at);
    view->transform()->SetLocalRotation(Quaternion::Euler(v.euler));
    follow->cameraSwitchView.push_back(view->transform());
  }
  follow->myCycles = {bike.root};
  follow->bikerMan = {rider};
  // The track and what stands on it block the view; the markers are
  // triggers, which the camera's ray passes through.
  follow->lineOfSightMask.value = LayerMask::GetMask("Default");
  follow->SetInitialProps(0);
}

}  // namespace

bool SelectControls(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1) {
    error = "expected buttons, keys or sticks";
    return false;
  }
  if (!Engine::HasCurrent()) {
    error = "no engine running";
    return false;
  }
  return ApplyControls(args[0], error);
}

Vector3 BikeTestTrack::kickerLip() {
  Vector3 at = kickerFoot();
  for (int i = 0; i < kKickerBoards; ++i) {
    float angle = kickerAngle() * (i + 1) / kKickerBoards * Mathf::Deg2Rad;
    at += Vector3(0, kKickerBoard * std::sin(angle), kKickerBoard * std::cos(angle));
  }
  return at;
}

std::vector<RideAutopilot::Waypoint> BikeTestTrack::Route() {
  std::vector<RideAutopilot::Waypoint> route;
  // Out along the first straight, flat out over the kicker.
  route.push_back({Vector3(0, 0, 40)});
  for (float z : {100.0f, 160.0f})
    route.push_back({Vector3(0, 0, z), 80});
  route.push_back({kickerFoot() + Vector3(0, 0, 6), 0, true});
  route.push_back({Vector3(0, 0, 250)});
  // Round the banked turn.
  Vector3 c(kTurnRadius, 0, kLoopLength);
  for (int i = 0; i <= 6; ++i) {
    float theta = Mathf::PI * (1 - i / 6.0f);
    route.push_back({c + Vector3(std::cos(theta), 0, std::sin(theta)) * kTurnRadius, 22});
  }
  // Back down the second straight: slope, then a wide flat turn to the kicker lane.
  route.push_back({Vector3(kLaneGap, 0, 240), 25});
  route.push_back({Vector3(kLaneGap, 0, 200), 25});
  route.push_back({Vector3(kLaneGap, 0, 110), 25});
  route.push_back({Vector3(kLaneGap, 0, 60)});
  route.push_back({Vector3(kLaneGap, 0, 0)});
  // Bottom turn back to the start (flat, wide).
  Vector3 b(kTurnRadius, 0, 0);
  for (int i = 1; i < 6; ++i) {
    float theta = -Mathf::PI * i / 6.0f;
    route.push_back({b + Vector3(std::cos(theta), 0, std::sin(theta)) * kTurnRadius, 20});
  }
  route.push_back({Vector3(0, 0, 0)});
  return route;
}

void BikeTestTrack::Build() {
  BuildScope scope;

  Ground(Vector3(-400, 0, -150), Vector3(400, 0, 1250), 50);

  BankedTurn(Vector3(kTurnRadius, 0, kLoopLength), kTurnRadius, 10, 18);

  // First straight: the roll-in hill brings a rider pedalling flat out from
  // the start to the kicker faster than the flat allows, fast enough to go
  // round once in the air; the landing falls away from the lip itself, so a
  // flip has the drop beneath it to come round in.
  RollInHill();
  Vector3 foot = kickerFoot();
  for (int i = 0; i < kKickerBoards; ++i) {
    float angle = kickerAngle() * (i + 1) / kKickerBoards;
    float rise = Ramp("kicker_" + std::to_string(i), foot, kKickerBoard, 4, angle);
    foot += Vector3(0, rise, kKickerBoard * Mathf::Cos(angle * Mathf::Deg2Rad));
  }
  Vector3 lip = kickerLip();
  float landing = lip.y / Mathf::Sin(kLandingAngle * Mathf::Deg2Rad);
  Ramp("kicker_landing",
       Vector3(0, 0, lip.z + landing * Mathf::Cos(kLandingAngle * Mathf::Deg2Rad)), landing, 4,
       kLandingAngle, 180);

  // Second straight, ridden toward -z: a slope up, over and down, then bumps.
  float top = Ramp("slope_up", Vector3(kLaneGap, 0, 240), 20, 6, 8, 180);
  StaticBox("slope_top", Vector3(kLaneGap, top - 0.3f, 210.1f), Vector3(6, 0.6f, 20.4f));
  Ramp("slope_down", Vector3(kLaneGap, 0, 180.2f), 20, 6, 8);
  SlopeMarker("SlopeEnter", slopeEnterZ());
  SlopeMarker("SlopeExit", slopeExitZ());
  for (int i = 0; i < 8; ++i)
    StaticBox("bump_" + std::to_string(i), Vector3(kLaneGap, 0, 90 - i * 2.5f),
              Vector3(6, 0.16f, 0.5f));

  // A box to knock over.
  GameObject* crate = GameObject::Create("crate");
  crate->transform()->SetPosition(box() + Vector3(0, 0.6f, 0));
  crate->AddComponent<BoxCollider>()->size = Vector3(0.8f, 1.2f, 0.8f);
  crate->AddComponent<Rigidbody>()->SetMass(15);

  // The bicycle chosen in the shop, so each one can be tried out here.
  const std::vector<BicycleTuning>& bicycles = BicycleCatalog::All();
  int chosen = GameManager::Instance().selectedPlayer;
  bool known = chosen >= 0 && chosen < static_cast<int>(bicycles.size());
  BicycleParts bike = BuildBicycle(known ? bicycles[chosen] : bicycles.front(), spawn());

  RiderParts rider = BuildRider(bike);
  bike.root->AddComponent<TestTrackSlopeView>();
  BuildCamera(bike, rider.rider);

  auto* pilot = bike.root->AddComponent<RideAutopilot>();
  pilot->bike = bike.bike;
  pilot->controlHub = bike.controlHub;
  pilot->waypoints = Route();
  pilot->SetEnabled(false);

  BuildControls(bike.controlHub);
  DressTrack();
}

}  // namespace content
