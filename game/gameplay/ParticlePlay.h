#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Sets off its particle effects when the player rides through.
class ParticlePlay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> particles;

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
};
