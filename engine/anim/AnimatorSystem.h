#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Runs every enabled animator once a frame, after Update and before
// LateUpdate, so game code can read the animated pose in LateUpdate.
class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& current();

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Animate() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
