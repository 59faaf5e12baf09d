#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Camera;
class Collider;
struct Collision;
}  // namespace engine

class Bicycle_code;
class PedalControls;
class biker_logic_mecanim;

// On the player's bicycle: reacts to the track's trigger volumes by their
// tag. Ramps launch a flip with its slow motion and stunt camera, reset
// points move the respawn pose, slopes tilt the follow camera, the finish
// and dead zones end or restart the ride, and hit props make their noise.
class TriggerManager : public engine::Behaviour {
 public:
  // The flip ramps' speed gates, km/h: off-road tracks are slower.
  static constexpr float kOffroadFlipSpeed = 30;
  static constexpr float kFlipSpeed = 45;
  static constexpr float kStuntTimeScale = 0.4f;

  engine::Ref<Bicycle_code> _bicycle;
  engine::Ref<PedalControls> pedalControls;
  std::vector<engine::AudioClip*> stuntClips;
  std::vector<engine::AudioClip*> objectHitClips;  // box, football, bowling pin
  engine::AudioClip* checkpointclip = nullptr;
  engine::Ref<engine::AudioSource> stuntVoiceOverSourse;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<biker_logic_mecanim> bikeLogicScript;
  bool isFlip = false;
  engine::Ref<engine::Animator> stuntCamera;
  engine::Ref<engine::Camera> mainCamera;
  bool stuntState = false;
  engine::Vector3 targetAngle;
  float _Multiplier = 1;

  void playSound();
  // The stunt the last flip drew, 0..6 (6: the bicycle's own back flip);
  // -1 before the first.
  int lastStunt() const { return lastStunt_; }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Each returns true when the volume was its kind.
  bool Flip(engine::Collider* other);
  bool ResetPoint(engine::Collider* other);
  bool SlopeView(engine::Collider* other);
  bool Finish(engine::Collider* other);
  bool DeadZone(engine::Collider* other);
  bool Opponent(engine::Collider* other);
  void PlayClip(engine::AudioClip* clip);
  // Back to the follow camera at full speed once a flip is over.
  void EndStunt();
  engine::Routine IkReset();
  engine::Routine CameraReset();

  int lastStunt_ = -1;
};
