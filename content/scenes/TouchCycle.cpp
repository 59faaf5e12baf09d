// A developer scene for the touch-steered cycle: hold the left or right half
// of the screen (or A / D) to turn in steps, W to ride; the small view in
// the corner circles the cycle.
#include <memory>

#include "content/assets/Meshes.h"
#include "content/assets/RiderLook.h"
#include "content/extreme/ExtremeLook.h"
#include "content/extreme/ExtremeRiders.h"
#include "content/scenes/BackToMenu.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Texture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extreme/CamFollow.h"
#include "game/extreme/CameraAnimAround.h"
#include "game/extreme/ChangeOfset.h"
#include "game/extreme/CyclePhysics.h"
#include "game/extreme/MousePosition.h"

using namespace engine;

namespace content {

namespace {

// Blue and white bands across a strip of water, scrolled by ChangeOfset.
std::shared_ptr<Material> WaterMaterial() {
  // The material takes a plain pointer to this texture, so the static keeps it alive for as long
  // as the material.
  static std::shared_ptr<Texture2D> bands = [] {
    auto t = std::make_shared<Texture2D>(16, 4, "WaterBands");
    // Columns 0 to 4 of each 8 are blue and 5 to 7 pale, giving two pairs of bands in the 16
    // pixels.
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 4; ++y)
        t->SetPixel(x, y, x % 8 < 5 ? Color(0.2f, 0.45f, 0.85f) : Color(0.75f, 0.88f, 1));
    return t;
  }();
  static std::shared_ptr<Material> m = [] {
    auto w = Material::New("Water");
    w->mainTexture = bands.get();
    // Repeats the texture 8 times along the strip, so 16 pairs of bands where the mesh's texture
    // coordinates run from 0 to 1.
    w->mainTextureScale = Vector2(8, 1);
    return w;
  }();
  return m;
}

}  // namespace

void BuildTouchCycle() {
  BuildScope scope;
  RenderSettings::skyTopColor = Color(0.28f, 0.50f, 0.82f);
  RenderSettings::skyHorizonColor = Color(0.80f, 0.88f, 0.95f);
  ExtremeSun(Vector3(50, -30, 0));

  GameObject* ground = GameObject::Create("ground");
  // The box is 1 thick and centred at -0.5, which puts its top at y = 0; the grass child, raised
  // by 0.5, lies exactly on that top.
  ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
  GameObject* grass = GameObject::Create("grass", ground->transform());
  grass->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
  ExtremeLook(grass, GroundMesh(400, 40));
  GameObject* water = GameObject::Create("water");
  // Lifted 0.02 above the grass so the two flat surfaces don't flicker through each other. The
  // strip gets no collider, so the cycle rides straight over it.
  water->transform()->SetPosition(Vector3(0, 0.02f, 40));
  water->AddComponent<MeshFilter>()->sharedMesh = DecalQuadMesh(200, 6);
  water->AddComponent<MeshRenderer>()->SetSharedMaterial(WaterMaterial());
  water->AddComponent<ChangeOfset>()->scrollSpeed = 0.3f;
  for (int i = 0; i < 12; ++i) {
    GameObject* cone = GameObject::Create("cone");
    // Cones alternate sides, 8 apart along the track: i = 0 stands at x -6, z 10, i = 3 at x 6, z
    // 34, and the last at z 98.
    cone->transform()->SetPosition(Vector3((i % 2 ? 6.0f : -6.0f), 0, 10.0f + i * 8));
    ExtremeLook(cone, TrafficConeMesh(0.7f));
  }

  GameObject* cycle = GameObject::Create("TouchCycle");
  // The collider's bottom is level with this object's origin (centre 0.6, height 1.2), so starting
  // at 0.05 keeps it just clear of the ground.
  cycle->transform()->SetPosition(Vector3(0, 0.05f, 0));
  auto* rb = cycle->AddComponent<Rigidbody>();
  rb->SetMass(20);
  rb->drag = 1;
  rb->angularDrag = 5;
  // Contacts can push the body but not tip or spin it; without this, the narrow box could fall
  // over.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* box = cycle->AddComponent<BoxCollider>();
  box->center = Vector3(0, 0.6f, 0);
  box->size = Vector3(0.5f, 1.2f, 1.8f);
  // The bicycle and rider hang from the pivot, apart from the collider on the root, so
  // CyclePhysics can turn the look without turning the box.
  GameObject* pivot = GameObject::Create("Pivot", cycle->transform());
  BuildExtremeCycleLook("CycleLook", pivot->transform(), 2);
  GameObject* figure = GameObject::Create("RiderFigure", pivot->transform());
  DressRider(figure);
  auto* physics = cycle->AddComponent<CyclePhysics>();
  physics->speed = 600;
  physics->rotateSpeed = 3;
  physics->pivot = pivot->transform();

  auto* pointer = GameObject::Create("MousePosition")->AddComponent<MousePosition>();
  // The pointer object is not a child of the cycle, so either may go first. Each listener holds a
  // Ref and tests it, and does nothing once the component is gone.
  Ref<CyclePhysics> p = physics;
  pointer->raceStart.AddListener([p] {
    if (p) p->MovePointerDown();
  });
  pointer->righTurn.AddListener([p] {
    if (p) p->RightTurn();
  });
  pointer->leftTurn.AddListener([p] {
    if (p) p->LefttTurn();
  });

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition(Vector3(0, 3.5f, -7));
  camera->AddComponent<Camera>()->farClipPlane = 800;
  // The listener belongs to the main camera; the orbit camera below gets none, so the scene is
  // heard from one place.
  camera->AddComponent<AudioListener>();
  auto* follow = camera->AddComponent<CamFollow>();
  follow->Target = cycle->transform();
  follow->camTransform = camera->transform();

  // A rig riding on the cycle turns about it, carrying a small camera round.
  GameObject* rig = GameObject::Create("OrbitRig", cycle->transform());
  auto* around = rig->AddComponent<CameraAnimAround>();
  around->player = cycle->transform();
  around->speed = 30;
  GameObject* orbit = GameObject::Create("OrbitCamera", rig->transform());
  // 5 behind the rig's origin and 2.5 up. The rig sits at the cycle's own origin, so as it turns
  // the camera keeps that distance.
  orbit->transform()->SetLocalPosition(Vector3(0, 2.5f, -5));
  // LookAt takes a world position, so the target is built from the cycle's world position; it has
  // to follow the placement above, which decides the direction.
  orbit->transform()->LookAt(cycle->transform()->position() + Vector3(0, 0.8f, 0));
  auto* view = orbit->AddComponent<Camera>();
  // A higher depth than the main camera's draws this view on top. Its rectangle runs from 0.72 to
  // 0.98 across and 0.68 to 0.96 up, the top right corner with a small margin.
  view->depth = 1;
  view->rectX = 0.72f;
  view->rectY = 0.68f;
  view->rectWidth = 0.26f;
  view->rectHeight = 0.28f;

  GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  BackToMenu::Add(canvas);
  Text* hint =
      ui::MakeText("TouchCycleHint", canvas,
                   "Hold the left or right half of the screen to turn  -  W rides, A / D turn",
                   theme::kSmallSize, {0, 0}, {1600, 60}, theme::kText);
  RectTransform* rt = ui::Rect(hint->gameObject());
  // Anchors and pivot move to the bottom centre before the position is set, because that position
  // is measured between them: the text's lower edge ends up 40 above the bottom of the canvas.
  rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0);
  rt->anchoredPosition = Vector2(0, 40);
}

}  // namespace content
