#include "game/boot/DelayedCounter.h"

#include <string>

#include "engine/core/GameObject.h"

int DelayedCounter::Step(int start, int end) {
  // Wide ranges in 64 bits: the difference of two ints may not fit in one.
  long long step = (static_cast<long long>(end) - start) / kSteps;
  return step < 1 ? 1 : static_cast<int>(step);
}

void DelayedCounter::StartCounting(int start, int end) {
  if (!textUi) {
    textUi = GetComponent<engine::Text>();
    animator = GetComponent<engine::Animator>();
    audioSfx = GetComponent<engine::AudioSource>();
  }
  if (animator) animator->speed = 2;
  if (routine_) StopRoutine(routine_);
  // A counter on a closed panel shows its end at once.
  if (!isActiveAndEnabled()) {
    if (textUi) textUi->text = std::to_string(end);
    return;
  }
  counting_ = true;
  routine_ = StartRoutine(Count(start, end), "Count");
}

engine::Routine DelayedCounter::Count(int start, int end) {
  const int step = Step(start, end);
  if (audioSfx) {
    audioSfx->loop = true;
    audioSfx->Play();
  }
  long long value = start;
  while (true) {
    if (value > end) {
      if (textUi) textUi->text = std::to_string(end);
      if (audioSfx) audioSfx->Stop();
      counting_ = false;
      co_return;
    }
    if (textUi) textUi->text = std::to_string(value);
    if (animator) animator->Play("BLINK");
    co_await engine::RealSeconds(countingDelay);
    value += step;
  }
}
