/*
 * Assembles a rideable bicycle from a tuning record: a rigid body with a frame box and two wheel
 * colliders, the moving parts hung below it as child objects, and the components that drive,
 * pedal, sound and mark the ground. BuildBicycle does the work in order, since objects must exist
 * before components can be pointed at them, and the wheel looks must be attached before the mesh
 * children are picked out by position. The riding and pedalling components share one ControlHub
 * and one CoM transform. Small helpers make child objects, wheels and sound sources, and hand back
 * raw pointers for the wiring.
 */
#include "content/prefabs/Bicycle.h"

#include "content/assets/BicycleLook.h"

#include <memory>
#include <vector>

#include "content/assets/GameMixer.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/prefabs/RearShock.h"
#include "content/prefabs/SkidMark.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/GroundSurface.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/bike_sound.h"
#include "game/bicycle/bike_soundRide.h"
#include "game/bicycle/skidMarks.h"

using namespace engine;

namespace content {

namespace {

// Keeps the generated sound clips alive as long as the bicycle.
class BicycleClips : public Component {
 public:
  // Sources and ride components hold raw pointers into these clips, so an entry dropped from here
  // could leave them dangling.
  std::vector<std::shared_ptr<AudioClip>> clips;
};

GameObject* Child(const char* name, GameObject* parent, const Vector3& local) {
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetLocalPosition(local);
  return g;
}

// Both wheels take the same tuning and differ only in name and z, positive for the front. The mesh
// is made as the collider's first child, which BuildBicycle relies on when it fetches child 0.
WheelCollider* Wheel(const char* name, const char* meshName, GameObject* root, float z,
                     const BicycleTuning& t) {
  GameObject* g = Child(name, root, Vector3(0, 0, z));
  auto* w = g->AddComponent<WheelCollider>();
  w->radius = t.wheelRadius;
  w->suspensionDistance = t.suspensionDistance;
  w->suspensionSpring = t.suspensionSpring;
  w->forceAppPointDistance = t.forceAppPointDistance;
  w->mass = t.wheelMass;
  w->forwardFriction = t.forwardFriction;
  w->sidewaysFriction = t.sidewaysFriction;
  // The mesh hangs where the suspension rests; the bicycle moves it every step.
  Child(meshName, g, Vector3(0, -t.suspensionDistance * 0.5f, 0));
  // The tyre bottoming out: a fork with its spring let go (after a hard front
  // brake) or a heavy landing rests on this instead of sinking into the ground.
  GameObject* stop = Child("bump_stop", root, Vector3(0, 0, z));
  // Smaller than the tyre so that it stays clear in normal riding. With radius 0.35 and travel 0.1
  // the hub stands at 0.40 and this sphere reaches down 0.2975, leaving about 0.10 before it
  // touches.
  stop->AddComponent<SphereCollider>()->radius = t.wheelRadius * 0.85f;
  return w;
}

// Puts the source on its own child at the root's origin, silent until a component starts it. Only
// the raw clip pointer is stored, so the source does not keep the clip alive. A null clip is
// allowed and leaves the source empty.
AudioSource* Sound(const char* name, GameObject* root, std::shared_ptr<AudioClip> clip, bool loop) {
  auto* s = Child(name, root, Vector3::zero())->AddComponent<AudioSource>();
  s->clip = clip.get();
  s->loop = loop;
  s->playOnAwake = false;
  // Through the game's mixer, so the sound setting holds for the bicycle too.
  s->outputAudioMixerGroup = assets::GameMixerGroup("sfx");
  return s;
}

// The ride's sounds beside the pedalling and the skid (tyres, wind, brakes,
// landings), each ground with its own rolling loop.
void AddRideSounds(GameObject* root, Bicycle_code* bike, BicycleClips* keep) {
  // Stores the shared pointer in the keeper before returning it, so the raw pointers taken with
  // get() below outlive the temporary.
  auto clip = [keep](const char* name) {
    std::shared_ptr<AudioClip> c = SoundLibrary::Get(name);
    keep->clips.push_back(c);
    return c;
  };
  auto* ride = root->AddComponent<bike_soundRide>();
  ride->linkToBike = bike;
  // A name's place in this list is its index in rollingClips, so reordering it changes which
  // ground gets which loop. If kKinds grows, add a name here, or the tail is filled with null
  // names.
  const char* grounds[GroundSurface::kKinds] = {"roll_asphalt", "roll_concrete", "roll_dirt",
                                                "roll_gravel",  "roll_wood",     "roll_grass",
                                                "roll_sand"};
  for (int i = 0; i < GroundSurface::kKinds; ++i)
    ride->rollingClips[static_cast<size_t>(i)] = clip(grounds[i]).get();
  ride->rollingSound = Sound("sound_rolling", root, clip("roll_asphalt"), true);
  ride->windSound = Sound("sound_wind", root, clip("wind"), true);
  ride->brakeSound = Sound("sound_brake", root, clip("brake_rub"), true);
  // Starts without a clip; the landing sound is handed over separately as landingClip.
  ride->landingSound = Sound("sound_landing", root, nullptr, false);
  ride->landingClip = clip("landing").get();
}

}  // namespace

BicycleParts BuildBicycle(const BicycleTuning& t, const Vector3& position,
                          const Quaternion& rotation) {
  BuildScope scope;
  BicycleParts parts;

  // Created without a parent, so it stands beside the bicycle rather than inside its hierarchy.
  // The caller receives both through the returned parts.
  parts.gameScenario = GameObject::Create("gameScenario");
  parts.controlHub = parts.gameScenario->AddComponent<ControlHub>();

  GameObject* root = GameObject::Create("Bicycle");
  parts.root = root;
  // Stand on the wheels with the suspension half compressed.
  float axle = t.wheelRadius + t.suspensionDistance * 0.5f;
  // The offset is turned with the bicycle, so on a slope it lifts along the bicycle's own up. With
  // radius 0.35 and travel 0.1 the root sits 0.40 up, and the wheel mesh, hung 0.05 lower, just
  // touches the ground.
  root->transform()->SetPositionAndRotation(position + rotation * Vector3(0, axle, 0), rotation);

  auto* body = root->AddComponent<Rigidbody>();
  body->SetMass(t.mass);
  body->SetInertiaTensor(t.inertia);

  // The frame: high enough to clear the ground when upright, so only a fall
  // or an obstacle touches it.
  auto* frame = root->AddComponent<BoxCollider>();
  // Together with the size, the box spans 0.5 to 1.3 wheel radii above the axle line, and at 0.8
  // of the wheelbase it ends short of both hubs.
  frame->center = Vector3(0, t.wheelRadius * 0.9f, 0);
  frame->size = Vector3(0.12f, t.wheelRadius * 0.8f, t.wheelbase * 0.8f);

  WheelCollider* front = Wheel("coll_front_wheel", "wheel_front", root, t.wheelbase * 0.5f, t);
  WheelCollider* rear = Wheel("coll_rear_wheel", "wheel_rear", root, -t.wheelbase * 0.5f, t);

  GameObject* com = Child("CoM", root, t.markerStart);

  GameObject* handlebar =
      Child("handlebar", root, Vector3(0, t.wheelRadius * 1.7f, t.wheelbase * 0.42f));
  GameObject* forkLeg = Child("fork_lower", handlebar, Vector3(0, -t.wheelRadius * 1.2f, 0));
  // Null without full suspension; the rear pendulum link then stays null and no rear shock is
  // built.
  GameObject* swingArm = t.fullSuspension
                             ? Child("swing_arm", root, Vector3(0, t.wheelRadius * 0.3f, -0.1f))
                             : nullptr;

  GameObject* crank = Child("bicycle_pedals", root, Vector3(0, 0, -0.05f));
  // The two pedals sit at opposite offsets from the crank's centre, half a turn apart, so turning
  // the crank carries both.
  GameObject* pedalLeft = Child("pedal_left", crank, Vector3(-0.14f, -0.17f, 0));
  GameObject* pedalRight = Child("pedal_right", crank, Vector3(0.14f, 0.17f, 0));
  auto* pedals = crank->AddComponent<PedalControls>();

  auto* clips = root->AddComponent<BicycleClips>();
  auto chain = SoundLibrary::Get("pedalling");
  auto hub = SoundLibrary::Get("freewheel");
  auto crash = SoundLibrary::Get("crash");
  // This assignment replaces the whole list, so it must come before AddRideSounds, which appends
  // to it.
  clips->clips = {chain, hub, crash};

  auto* bike = root->AddComponent<Bicycle_code>();
  bike->pedalingSound = Sound("sound_pedaling", root, chain, true);
  bike->pedalingIdleSound = Sound("sound_freewheel", root, hub, true);
  bike->collisionSound = Sound("sound_collision", root, crash, false);
  bike->coll_frontWheel = front;
  bike->coll_rearWheel = rear;
  // Must run before the loop below, which looks for children named with the "look_" prefix under
  // each wheel.
  DressBicycle(root, LookNamed(t.look));
  // The painted wheels turn and bob with the wheel meshes the bicycle drives.
  for (WheelCollider* w : {front, rear}) {
    Transform* part = w->transform();
    // Walks a copy of the child list, because SetParent and SetAsFirstSibling change the real one
    // during the loop.
    for (Transform* c : std::vector<Transform*>(part->children()))
      if (c->gameObject()->name.rfind("look_", 0) == 0) {
        Transform* mesh = part->Find(w == front ? "wheel_front" : "wheel_rear");
        if (mesh) c->SetParent(mesh, false);
        // Keeps the mesh at index 0, where the GetChild(0) calls below expect it, whatever else
        // was added under the wheel.
        if (mesh) mesh->SetAsFirstSibling();
      }
  }
  bike->meshFrontWheel = front->transform()->GetChild(0)->gameObject();
  bike->meshRearWheel = rear->transform()->GetChild(0)->gameObject();
  bike->CoM = com->transform();
  bike->rearPendulumn = swingArm ? swingArm->transform() : nullptr;
  bike->steeringWheel = handlebar->transform();
  bike->suspensionFront_down = forkLeg->transform();
  bike->normalCoM = t.normalCoM;
  bike->comHeight = t.comHeight;
  bike->frontBrakeDrag = t.frontBrakeDrag;
  bike->rearBrakeDrag = t.rearBrakeDrag;
  bike->balanceTorque = t.balanceTorque;
  bike->manualPitch = t.manualPitch;
  bike->walkingLock = t.walkingLock;
  bike->frontBrakePower = t.frontBrakePower;
  bike->LegsPower = t.LegsPower;
  bike->airRes = t.airRes;
  bike->heldWatts = t.heldWatts;
  // Sprinting never gives less than steady pedalling: a held 250 with a sprint of 200 yields 250.
  bike->sprintWatts = Mathf::Max(t.sprintWatts, t.heldWatts);
  bike->controlHub = parts.controlHub;

  // The pedal component was added to the crank earlier, but can only be linked now that the
  // bicycle component exists.
  pedals->linkToBike = bike;
  pedals->pedalLeft = pedalLeft;
  pedals->pedalRight = pedalRight;
  pedals->controlHub = parts.controlHub;
  pedals->CoM = com->transform();
  pedals->stuntBike = root->transform();

  std::shared_ptr<AudioClip> skid = SoundLibrary::Get("skid");
  root->AddComponent<bike_sound>()->skid = skid.get();
  AddRideSounds(root, bike, clips);
  auto* marks = root->AddComponent<skidMarks>();
  marks->linkToBike = bike;
  // Passes the function itself, so skidMarks can build marks while riding; none is made here.
  marks->skidMarkDecal = &BuildSkidMark;
  marks->skidSound = Sound("sound_skid", root, skid, false);
  if (swingArm) BuildRearShock(root, swingArm, t.wheelRadius);

  parts.bike = bike;
  parts.pedals = pedals;
  return parts;
}

}  // namespace content
