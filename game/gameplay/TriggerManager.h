#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class Bicycle_code;

// On the player's bicycle: reacts to the track's trigger volumes by their
// tag. Each tag has its own handler, tried in the order the track needs.
class TriggerManager : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> _bicycle;
  engine::AudioClip* checkpointclip = nullptr;
  engine::Ref<engine::AudioSource> stuntVoiceOverSourse;
  engine::Ref<engine::Camera> mainCamera;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // Each returns true when the volume was its kind.
  bool ResetPoint(engine::Collider* other);
  bool SlopeView(engine::Collider* other);
  bool Finish(engine::Collider* other);
  bool DeadZone(engine::Collider* other);
};
