#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

// Steps every playing tween once a frame, after Update, routines and timed
// calls, so a tween's value is in place before animators and LateUpdate.
class TweenSystem final : public EngineSystem {
 public:
  ~TweenSystem() override;
  void Update() override;

  void Add(TweenHandle tween);
  int Kill(Object* target, bool complete);
  int KillAll(bool complete);
  // Tweens alive on their own (not those run by a sequence).
  int activeCount() const;

 private:
  std::vector<TweenHandle> tweens_;
};

}  // namespace engine
