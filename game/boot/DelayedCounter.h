#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// A number that counts up to its value in about fifty ticks, so a coin
// balance is seen growing rather than just changing.
class DelayedCounter : public engine::Behaviour {
 public:
  static constexpr int kSteps = 50;

  float countingDuration = 1;
  // Real seconds between two ticks.
  float countingDelay = 0.02f;
  engine::Ref<engine::Text> textUi;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> audioSfx;

  void StartCounting(int start, int end);
  bool counting() const { return counting_; }
  // How much one tick adds: a fiftieth of the range, at least one so a
  // small range still gets there.
  static int Step(int start, int end);

 private:
  engine::Routine Count(int start, int end);

  engine::RoutineHandle routine_;
  bool counting_ = false;
};
