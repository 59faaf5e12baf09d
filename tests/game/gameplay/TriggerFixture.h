/*
 * Assembles a scene in code and teleports a body between trigger volumes, so that a test can watch
 * what each one sets off. MakeTrack must run first, since Enter and Leave move the bike it
 * creates. A test then places volumes along x and alternates Enter and Leave; each runs three
 * frames so that physics can report the contact or its end. The bike, its controller and the
 * cameras are kept as members for the tests to read.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "game/gameplay/TriggerManager.h"
#include "game/gameplay/TriggerWork.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace gameplay_test {

// A small track for the triggers: a controller with its widgets, a follow
// camera, a stunt camera, and a stand-in bicycle (a floating body tagged
// "Player" with the trigger component, a rider and pedals) that the test
// puts into one volume after another.
class TriggerTest : public GameplayTest {
 protected:
  // Fast enough for the flip ramps in the tests, which let the bike flip from 45 in career and
  // from 30 off-road, so a test about something else need not set a speed.
  static constexpr float kSpeed = 50;

  void MakeTrack(GameMode mode) {
    // The controller is made before the scope below opens, so the cameras and the bike can be
    // attached to it. The 500 is the reward that the finish test reads back as winReward.
    controller_ = Make(mode, 0, {Level(500, 50, false, 120, 0)});
    engine::BuildScope scope;
    using engine::GameObject;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    mainCamera_ = cam->AddComponent<engine::Camera>();
    // The follow camera shares the main camera's object, so deactivating that object takes both
    // out of action.
    follow_ = cam->AddComponent<BikeCamera>();
    controller_->bikeCamera = follow_;

    GameObject* stunt = GameObject::Create("StuntCamera");
    stunt->tag = "StuntCamera";
    stuntCamera_ = stunt->AddComponent<engine::Animator>();
    stuntCamera_->SetController(StuntController());

    bike_ = GameObject::Create("Bike");
    bike_->tag = "Player";
    // Parked away from the track from the start, so no volume is touched before the first Enter.
    bike_->transform()->SetPosition(kPark);
    body_ = bike_->AddComponent<engine::Rigidbody>();
    // The bike hangs where Enter or Leave puts it; with gravity it would drop out of a volume or
    // down from its parking place.
    body_->SetUseGravity(false);
    bike_->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    hub_ = bike_->AddComponent<ControlHub>();
    bicycle_ = bike_->AddComponent<Bicycle_code>();
    // The links are set by hand: the trigger component reaches the bicycle, and the bicycle its
    // control hub.
    bicycle_->controlHub = hub_;
    bicycle_->bikeSpeed = kSpeed;
    triggers_ = bike_->AddComponent<TriggerManager>();
    triggers_->_bicycle = bicycle_;
    voice_ = bike_->AddComponent<engine::AudioSource>();
    triggers_->stuntClips = {clip()};
    triggers_->objectHitClips = {clip(), clip(), clip()};
    triggers_->checkpointclip = clip();

    GameObject* rider = GameObject::Create("Rider", bike_->transform());
    riderAnimator_ = rider->AddComponent<engine::Animator>();
    riderAnimator_->SetController(RiderController());
    rider_ = rider->AddComponent<biker_logic_mecanim>();
    pedals_ =
        GameObject::Create("bicycle_pedals", bike_->transform())->AddComponent<PedalControls>();
    // Registered last, when the bike already carries its components and children.
    controller_->playerProps.push_back({bike_, {}});
  }

  // A trigger volume standing at `x` along the test track.
  engine::GameObject* Volume(const std::string& name, float x) {
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition(engine::Vector3(x, 0, 0));
    auto* box = g->AddComponent<engine::BoxCollider>();
    // The box is raised by half its height, so it spans y from 0 to 3. A volume at x = 10 covers
    // 8.5 to 11.5, so volumes placed 10 apart do not overlap.
    box->size = engine::Vector3(3, 3, 3);
    box->center = engine::Vector3(0, 1.5f, 0);
    box->isTrigger = true;
    g->AddComponent<engine::AudioSource>()->clip = clip();
    return g;
  }
  engine::GameObject* Tagged(const std::string& tag, float x) {
    engine::GameObject* g = Volume(tag, x);
    g->tag = tag;
    return g;
  }
  // Comes back before any frame has run, so the caller can still add children and fill in the
  // fields its trigger type needs.
  TriggerWork* Work(TriggerType type, float x) {
    engine::GameObject* g = Volume("Work", x);
    auto* w = g->AddComponent<TriggerWork>();
    w->triggerType = type;
    return w;
  }

  // The bicycle rides into the volume and stays there for a few frames.
  void Enter(engine::GameObject* volume) {
    // One unit up puts the bike's sphere of radius 0.3 wholly inside the box, between y = 0.7 and
    // 1.3.
    bike_->transform()->SetPosition(volume->transform()->position() + engine::Vector3(0, 1, 0));
    // Clears speed left over from earlier effects, which could carry the body out again during the
    // three frames.
    body_->SetVelocity(engine::Vector3::zero());
    Frames(3);
  }
  // Needed between two visits to the same volume: a body that never left would not enter again.
  void Leave() {
    bike_->transform()->SetPosition(kPark);
    body_->SetVelocity(engine::Vector3::zero());
    Frames(3);
  }

  static inline const engine::Vector3 kPark{0, 200, -200};
  // The fixture owns the one silent clip and clip() lends it out as a plain pointer, so it has to
  // outlive the sounds that use it.
  std::shared_ptr<engine::AudioClip> clipHolder_ = engine::AudioClip::CreateSilent("hit", 0.5f);
  engine::AudioClip* clip() { return clipHolder_.get(); }
  // These point into the scene and stay null until MakeTrack has run.
  Tovra_GameController* controller_ = nullptr;
  engine::Camera* mainCamera_ = nullptr;
  BikeCamera* follow_ = nullptr;
  engine::Animator* stuntCamera_ = nullptr;
  engine::GameObject* bike_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  ControlHub* hub_ = nullptr;
  Bicycle_code* bicycle_ = nullptr;
  TriggerManager* triggers_ = nullptr;
  engine::AudioSource* voice_ = nullptr;
  engine::Animator* riderAnimator_ = nullptr;
  biker_logic_mecanim* rider_ = nullptr;
  PedalControls* pedals_ = nullptr;

 private:
  // Has no transitions: a test recognises the camera's turn by the state's name, and starting in
  // Still shows that a flip changed it.
  static std::shared_ptr<const engine::AnimatorController> StuntController() {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& base = c->AddLayer("Base");
    for (const char* s : {"Still", "RotateLeftAnim", "RotateRightAnim"})
      base.AddState(s);
    base.defaultState = "Still";
    return c;
  }
  // One state is enough, because the tests read the StuntAnim number back and not a pose.
  static std::shared_ptr<const engine::AnimatorController> RiderController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("StuntAnim", engine::AnimatorControllerParameterType::Int);
    for (const char* t : {"bunnyHop", "manual", "backflip360", "rightflip180"})
      c->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    c->AddLayer("Base").AddState("Riding");
    c->layers[0].defaultState = "Riding";
    return c;
  }
};

}  // namespace gameplay_test
