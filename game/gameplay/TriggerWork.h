#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider;
class Transform;
}  // namespace engine

class Bicycle_code;
class GameManager;

enum class TriggerType {
  Barrier = 0,
  CheckPoint = 1,
  CCTV = 2,
  Stone = 3,
  Coins = 4,
  Finish = 5,
  Water = 6,
  RoadWater = 7,
  AttachTrolly = 8,
};

// One trigger volume of an off-road track; its type says what the player's
// bicycle sets off by riding into it.
class TriggerWork : public engine::Behaviour {
 public:
  // What a picked-up coin adds to the ride's count.
  static constexpr int kCoinValue = 100;
  static constexpr float kCameraTimeScale = 0.3f;

  TriggerType triggerType = TriggerType::Barrier;
  engine::Ref<engine::Transform> PlayerSpawnposition;
  engine::AudioClip* CheckPoint = nullptr;
  engine::Ref<engine::GameObject> PickParticle;
  engine::Ref<engine::GameObject> CoinsPickParticles;
  engine::AudioClip* CoinsCollect = nullptr;
  engine::AudioClip* BarrierOpenSound = nullptr;
  engine::AudioClip* WaterSplashSound = nullptr;
  engine::Ref<engine::Camera> CCTC_Cam;
  engine::AudioClip* CameraCaptureSound = nullptr;
  std::vector<engine::Ref<engine::GameObject>> Stones;
  engine::AudioClip* LandSlidingSound = nullptr;
  engine::Ref<engine::GameObject> FinishParticles;
  engine::AudioClip* FinishParticleSound = nullptr;
  engine::Ref<engine::Transform> ResetPosition;
  engine::Ref<engine::GameObject> CutsceneCamera;

  void KinematicDelay();
  void CamDelay();

  // What the volume has done so far, for the dump and the tests.
  bool fired() const { return fired_; }

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  // The object carrying the first rigid body on the collider or above it,
  // when it is the player's.
  static engine::GameObject* PlayerOf(engine::Collider* other);
  void PlayClip(engine::AudioClip* clip);
  void DisableBox();
  engine::GameObject* FirstChild() const;

  void Barrier();
  void Checkpoint(engine::GameObject* player);
  void Cctv();
  void Stone();
  void Coins();
  void FinishLine(engine::GameObject* player);
  void Water();
  void RoadWater();

  GameManager* _gamemanager = nullptr;
  engine::Ref<Bicycle_code> _bicycle;
  bool oncetime = false;
  bool OneTime = false;
  bool fired_ = false;
};
