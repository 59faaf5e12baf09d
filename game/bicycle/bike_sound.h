#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class Bicycle_code;

// The tyre squeal: one sound for a locked-up rear wheel sliding sideways or
// a front wheel braked as hard as it goes.
class bike_sound : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> linkToBike;
  engine::Ref<engine::AudioSource> skidSound;
  engine::Ref<engine::AudioClip> skid;
  bool isSkidingFront = false;
  bool isSkidingRear = false;

 protected:
  void Start() override;
  void Update() override;
};
