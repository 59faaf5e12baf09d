#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A glint that sweeps across a button now and then, drawing the eye to the
// one thing worth pressing (the next level, a mode just opened). Disabled,
// the glint hides.
class ShineEffect : public engine::Behaviour {
 public:
  // The glint: a child image, moved across its parent's width.
  engine::Ref<engine::Image> shine;
  float sweepSeconds = 0.6f;
  float pauseSeconds = 1.6f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float t_ = 0;
};
