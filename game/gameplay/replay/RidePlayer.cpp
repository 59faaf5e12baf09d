/*
 * Feeds a loaded recording to the bicycle in place of live input. The hub is written at start, at
 * the end of each frame and after each counted step, so the next fixed step finds the input stored
 * for it. Stunts start from the frame updates, and keyframes are compared in the fixed update
 * before the step count moves on.
 */
#include "game/gameplay/replay/RidePlayer.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/gameplay/replay/RideCapture.h"

using namespace engine;

namespace {

std::string Describe(const RideKeyframe& want, const RideKeyframe& got) {
  char text[256];
  std::snprintf(text, sizeof text,
                "keyframe at step %u differs: recorded position (%.4f, %.4f, %.4f), "
                "replayed (%.4f, %.4f, %.4f)",
                want.step, want.position.x, want.position.y, want.position.z, got.position.x,
                got.position.y, got.position.z);
  return text;
}

}  // namespace

void RidePlayer::Start() {
  WriteInput();
}

void RidePlayer::Finish() {
  // Only the first call counts; 500 steps of 0.02 s would give 10 s.
  if (finishTime_ < 0) finishTime_ = static_cast<float>(step_) * ride_.header.fixedStep;
}

void RidePlayer::WriteInput() {
  if (!controlHub) return;
  // Past the last input the hub is cleared, so the final controls are not held on.
  if (done())
    controlHub->Clear();
  else
    RideCapture::Write(ride_.inputs[step_], *controlHub);
}

// Starts events in recorded order and stops at the first that is not yet due. One for step 12,
// frame 1 waits while the count is at step 12, frame 0; one already overdue starts at once.
void RidePlayer::RunEvents(RidePhase phase) {
  if (!bike) return;
  while (nextEvent_ < ride_.events.size()) {
    const RideEvent& e = ride_.events[nextEvent_];
    if (e.step > step_ || (e.step == step_ && e.frame > framesSinceStep_)) return;
    if (e.step == step_ && e.frame == framesSinceStep_ && e.phase > phase) return;
    // Respawns and checkpoints start nothing here and are just passed over; a respawn comes back
    // through the restart flag in the inputs.
    RideCapture::StartStunt(*bike, e.kind);
    ++nextEvent_;
  }
}

void RidePlayer::Update() {
  RunEvents(RidePhase::Update);
}

void RidePlayer::LateUpdate() {
  RunEvents(RidePhase::LateUpdate);
  // Whatever else wrote the record this frame, the bicycle sees the recording.
  WriteInput();
  ++framesSinceStep_;
}

void RidePlayer::FixedUpdate() {
  if (done() || !bike) return;
  if (nextKeyframe_ < ride_.keyframes.size() && ride_.keyframes[nextKeyframe_].step == step_) {
    const RideKeyframe& want = ride_.keyframes[nextKeyframe_];
    RideKeyframe got = RideCapture::Keyframe(*bike, want.step);
    // Later differences are still counted as checked but do not replace the first.
    if (got.hash != want.hash && mismatch_ < 0) {
      mismatch_ = static_cast<int>(nextKeyframe_);
      mismatchText_ = Describe(want, got);
      Log::Warning("replay: " + mismatchText_);
    }
    ++checked_;
    ++nextKeyframe_;
  }
  ++step_;
  framesSinceStep_ = 0;
  // The next step may come in this same frame.
  WriteInput();
}
