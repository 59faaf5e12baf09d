#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A plane that flies at its target, speeding up, and goes up in a blast on
// whatever it hits.
class PlaneMover : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetPoint;
  float movementDuration = 1;  // seconds
  std::function<engine::GameObject*()> blastEffect;
  bool moveOnStart = false;

  void Move();

 protected:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::AudioSource> audio_;
};
