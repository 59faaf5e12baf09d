/*
 * Assembles a complete bicycle scene in one constructor: optional ground, input record, body,
 * wheels, moving parts, sounds and an optional rider. Parts are created first and then wired into
 * the bicycle and pedal components, so whatever an option leaves out arrives there as a null link.
 */
#include "tests/game/bicycle/BikeRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/biker_logic_mecanim.h"

using namespace engine;

namespace {

GameObject* Child(const char* name, GameObject* parent, Vector3 local = {}) {
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetLocalPosition(local);
  return g;
}

// The sound sources are given only a raw pointer to the clip. This component holds the owning
// reference and sits on the bicycle, so the clip lasts as long as the bicycle does.
class ClipHolder : public Component {
 public:
  std::shared_ptr<AudioClip> clip = AudioClip::CreateSilent("loop", 1.0f);
};

}  // namespace

BikeRig::BikeRig(Options o) {
  BuildScope scope;
  if (o.ground) {
    GameObject* g = GameObject::Create("ground");
    // The box is 1 m thick, so a centre at -0.5 puts its top face at y = 0.
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {60, 1, 60};
  }
  hub = GameObject::Create("gameScenario")->AddComponent<ControlHub>();
  root = GameObject::Create("bike");
  // On the ground, 0.425 is the wheel radius of 0.35 plus half the suspension travel of 0.15, so
  // the bicycle starts with its wheels just touching. Change one of these and the others must
  // follow.
  root->transform()->SetPosition({0, o.ground ? 0.425f : 20.0f, 0});
  body = root->AddComponent<Rigidbody>();
  body->SetMass(250);
  body->SetInertiaTensor({22, 30, 10});
  body->SetUseGravity(o.ground);
  auto* frame = root->AddComponent<BoxCollider>();
  frame->center = {0, 0.3f, 0};
  frame->size = {0.1f, 0.3f, 0.8f};

  auto wheel = [&](const char* name, float z) {
    auto* w = Child(name, root, {0, 0, z})->AddComponent<WheelCollider>();
    w->radius = 0.35f;
    w->suspensionDistance = 0.15f;
    w->suspensionSpring = {35000, 4000, 0.5f};
    w->forceAppPointDistance = 0.1f;
    // The mesh hangs half the suspension travel below the collider. It must stay the wheel's first
    // child, because the wiring below fetches it with GetChild(0).
    Child("mesh", w->gameObject(), {0, -0.075f, 0});
    return w;
  };
  front = wheel("coll_front_wheel", 0.525f);
  rear = wheel("coll_rear_wheel", -0.525f);
  // The depth matches normalCoM below; the two should be changed together.
  GameObject* com = Child("CoM", root, {0, -0.6f, 0});
  GameObject* bar = Child("handlebar", root, {0, 0.6f, 0.44f});
  GameObject* leg = Child("fork_lower", bar, {0, -0.4f, 0});
  GameObject* arm = o.fullSuspension ? Child("swing_arm", root, {0, 0.1f, -0.1f}) : nullptr;
  GameObject* crank = Child("bicycle_pedals", root);
  // The pedals mirror each other through the crank's axle, half a turn apart.
  GameObject* left = Child("pedal_left", crank, {-0.14f, -0.17f, 0});
  GameObject* right = Child("pedal_right", crank, {0.14f, 0.17f, 0});

  auto* clips = root->AddComponent<ClipHolder>();
  auto sound = [&](const char* name) {
    auto* s = Child(name, root)->AddComponent<AudioSource>();
    s->clip = clips->clip.get();
    s->loop = true;
    // The sources stay silent until a component starts them, so a test can tell who did.
    s->playOnAwake = false;
    return s;
  };
  pedaling = sound("pedaling");
  freewheel = sound("freewheel");
  crash = sound("crash");

  pedals = crank->AddComponent<PedalControls>();
  bike = root->AddComponent<Bicycle_code>();
  bike->pedalingSound = pedaling;
  bike->pedalingIdleSound = freewheel;
  bike->collisionSound = crash;
  bike->coll_frontWheel = front;
  bike->coll_rearWheel = rear;
  bike->meshFrontWheel = front->transform()->GetChild(0)->gameObject();
  bike->meshRearWheel = rear->transform()->GetChild(0)->gameObject();
  bike->CoM = com->transform();
  bike->rearPendulumn = arm ? arm->transform() : nullptr;
  bike->steeringWheel = bar->transform();
  bike->suspensionFront_down = leg->transform();
  bike->normalCoM = -0.6f;
  bike->frontBrakePower = 50;
  bike->LegsPower = 20;
  bike->controlHub = hub;

  // This has to come before the links below: without a rider the pointer stays null, and
  // linkToRider passes that on.
  if (o.rider) rider = Child("rider", root)->AddComponent<biker_logic_mecanim>();
  pedals->linkToBike = bike;
  pedals->linkToRider = rider;
  pedals->pedalLeft = left;
  pedals->pedalRight = right;
  pedals->controlHub = hub;
  pedals->CoM = com->transform();
  pedals->stuntBike = root->transform();
}
