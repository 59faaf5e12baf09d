/*
 * Rides a loaded recording again on the live bicycle and checks that it stays the same ride.
 * FixedUpdate compares the bicycle with the keyframe due at step_, moves on one step and puts that
 * step's input in the hub; Update and LateUpdate start the events whose step, frame and phase have
 * come. The cursors step_, nextEvent_ and nextKeyframe_ only move forward, so events and keyframes
 * have to be stored in the order they happened. A mismatch is logged once and the ride goes on.
 */
#include "game/gameplay/replay/RidePlayer.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/replay/RideCapture.h"

using namespace engine;

namespace {

// Nine significant digits tell any two floats apart; the first part of the
// state that differs is named, since equal positions can hide a different
// velocity.
std::string Triple(float x, float y, float z) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", x, y, z);
  return text;
}

std::string Quad(const Quaternion& q) {
  char text[128];
  std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g, %.9g)", q.x, q.y, q.z, q.w);
  return text;
}

// Compares bits, as the keyframe hash does: 0.0 and -0.0 are equal under == but differ here.
bool Same(const Vector3& a, const Vector3& b) {
  return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 &&
         std::memcmp(&a.y, &b.y, sizeof(float)) == 0 && std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

}  // namespace

std::string RidePlayer::Describe(const RideKeyframe& want, const RideKeyframe& got) {
  auto v = [](const Vector3& p) { return Triple(p.x, p.y, p.z); };
  std::string text = "keyframe at step " + std::to_string(want.step) + " differs: recorded ";
  if (!Same(want.position, got.position))
    return text + "position " + v(want.position) + ", replayed " + v(got.position);
  if (!Same(want.velocity, got.velocity))
    return text + "velocity " + v(want.velocity) + ", replayed " + v(got.velocity);
  if (!Same(want.angularVelocity, got.angularVelocity))
    return text + "angular velocity " + v(want.angularVelocity) + ", replayed " +
           v(got.angularVelocity);
  // Reached when the three vectors agree, so the rotation is named without being compared.
  return text + "rotation " + Quad(want.rotation) + ", replayed " + Quad(got.rotation);
}

void RidePlayer::Start() {
  WriteInput();
}

void RidePlayer::Finish() {
  // Only the first call counts. With step_ at 500 and steps of 0.02 s the time is 10 s.
  if (finishTime_ < 0) finishTime_ = static_cast<float>(step_) * ride_.header.fixedStep;
}

void RidePlayer::WriteInput() {
  if (!controlHub) return;
  if (done())
    controlHub->Clear();
  else
    RideCapture::Write(ride_.inputs[step_], *controlHub);
}

void RidePlayer::RunEvents(RidePhase phase) {
  if (!bike) return;
  while (nextEvent_ < ride_.events.size()) {
    const RideEvent& e = ride_.events[nextEvent_];
    // An event of step 10, frame 2 waits while step_ is 10 and framesSinceStep_ is 1. One from a
    // step already passed is started at once, whatever its frame or phase.
    if (e.step > step_ || (e.step == step_ && e.frame > framesSinceStep_)) return;
    if (e.step == step_ && e.frame == framesSinceStep_ && e.phase > phase) return;
    ++nextEvent_;
    if (e.kind == RideEventKind::Play) {
      if (Tovra_GameController* c = Tovra_GameController::instance.get()) c->StartPlaying();
      continue;
    }
    RideCapture::StartStunt(*bike, e.kind);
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
  // Compared before step_ moves on, because the recorder also takes its keyframe before it adds
  // that step's input.
  if (nextKeyframe_ < ride_.keyframes.size() && ride_.keyframes[nextKeyframe_].step == step_) {
    const RideKeyframe& want = ride_.keyframes[nextKeyframe_];
    RideKeyframe got = RideCapture::Keyframe(*bike, want.step);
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
