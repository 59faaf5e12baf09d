/*
 * Builds the stunt camera and fills in a bicycle's trigger component. The camera is a chain of
 * three objects: the root carries the animator, the pivot below it is what the clips turn, and the
 * view below that holds the camera off to one side, so turning the pivot carries the view round in
 * an arc. One animator controller, made on first use, serves each camera built here.
 */
#include "content/scenes/StuntCamera.h"

#include <memory>

#include "content/assets/sounds/SoundLibrary.h"
#include "content/prefabs/Rider.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "game/gameplay/TriggerManager.h"

using namespace engine;

namespace content {

namespace {

// Both the child's name and the path the clips animate; if the two differed, the swings would have
// nothing to turn.
constexpr const char* kPivot = "Pivot";

// A third of a turn around the rider over the stunt's 1.4 s of game time,
// easing in and out; `sign` picks the side it swings to.
std::shared_ptr<AnimationClip> Swing(const char* name, float sign) {
  auto clip = std::make_shared<AnimationClip>(name, 1.4f, false);
  // Pairs of seconds and degrees. The middle stretch turns 80 degrees in 0.8 s, 100 a second,
  // while the first and last turn 20 in 0.3 s, about 67 a second. With sign -1 the last key is
  // -120.
  const float keys[][2] = {{0, 0}, {0.3f, 20}, {1.1f, 100}, {1.4f, 120}};
  for (const auto& k : keys)
    clip->AddRotationKey(kPivot, k[0], Quaternion::Euler(0, sign * k[1], 0));
  return clip;
}

std::shared_ptr<const AnimatorController> StuntCameraController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "StuntCamera";
    AnimatorControllerLayer& base = c->AddLayer("Base");
    auto still = std::make_shared<AnimationClip>("Still", 1, true);
    // Holds the pivot unturned, so the default state shows the plain side view until a swing is
    // played.
    still->Hold(kPivot, Quaternion::identity());
    base.AddState("Still", ClipMotion(still));
    base.AddState("RotateLeftAnim", ClipMotion(Swing("RotateLeftAnim", -1)));
    base.AddState("RotateRightAnim", ClipMotion(Swing("RotateRightAnim", 1)));
    base.defaultState = "Still";
    return c;
  }();
  return shared;
}

}  // namespace

GameObject* BuildStuntCamera() {
  GameObject* root = GameObject::Create("StuntCamera");
  root->tag = "StuntCamera";
  GameObject* pivot = GameObject::Create(kPivot, root->transform());
  GameObject* view = GameObject::Create("StuntView", pivot->transform());
  // Beside the rider, a little above, looking at the bicycle's middle.
  const Vector3 at(-5, 1.6f, 1.5f);
  view->transform()->SetLocalPosition(at);
  // Aims from the offset at a point 0.8 above the pivot, along (5, -0.8, -1.5).
  view->transform()->SetLocalRotation(Quaternion::LookRotation(Vector3(0, 0.8f, 0) - at));
  auto* camera = view->AddComponent<Camera>();
  camera->farClipPlane = 2000;
  camera->fieldOfView = 55;
  // Drawn after cameras of depth 0, so its picture covers theirs.
  camera->depth = 1;
  root->AddComponent<Animator>()->SetController(StuntCameraController());
  return root;
}

void DressTriggerManager(TriggerManager* triggers, const RiderParts& rider) {
  // Call once per component: the clip lists are appended to and a new AudioSource is added each
  // time.
  if (!triggers) return;
  // The library keeps every clip for the life of the process.
  for (const char* voice : {"stunt_voice_1", "stunt_voice_2", "stunt_voice_3"})
    triggers->stuntClips.push_back(SoundLibrary::Get(voice).get());
  for (const char* hit : {"hit_box", "hit_ball", "hit_pin"})
    triggers->objectHitClips.push_back(SoundLibrary::Get(hit).get());
  triggers->checkpointclip = SoundLibrary::Get("checkpoint").get();
  auto* voice = triggers->gameObject()->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  triggers->stuntVoiceOverSourse = voice;
  triggers->bikeLogicScript = rider.logic;
  triggers->playerAnimator = rider.animator;
}

}  // namespace content
