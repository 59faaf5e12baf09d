/*
 * Builds a RideRecording while the bicycle is ridden. LateUpdate samples the hub into next_, and
 * FixedUpdate appends that sample to the inputs, whose count is both the step number given to
 * events and the ride's clock. Finish sets stopped_, after which the ride gathers nothing more,
 * and Write saves it if a path was asked for.
 */
#include "game/gameplay/replay/RideRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/replay/RideCapture.h"

using namespace engine;

void RideRecorder::Start() {
  ride_.header.fixedStep = Time::fixedDeltaTime;
  if (controlHub) next_ = RideCapture::Read(*controlHub);
  // The starting reset position and the flips already started are the baseline, so neither is
  // recorded as something that happened in the ride.
  if (bike) checkpoint_ = bike->resetPos;
  if (autopilot) flipsSeen_ = autopilot->flipsStarted();
}

float RideRecorder::seconds() const {
  return static_cast<float>(ride_.inputs.size()) * ride_.header.fixedStep;
}

void RideRecorder::Finish() {
  if (stopped_) return;
  stopped_ = true;
  ride_.header.finishTime = seconds();
  ride_.header.steps = static_cast<uint32_t>(ride_.inputs.size());
}

void RideRecorder::Event(RidePhase phase, RideEventKind kind) {
  RideEvent e;
  e.step = static_cast<uint32_t>(ride_.inputs.size());
  e.frame = framesSinceStep_;
  e.phase = phase;
  e.kind = kind;
  ride_.events.push_back(e);
}

void RideRecorder::Played() {
  if (!stopped_) Event(RidePhase::Update, RideEventKind::Play);
}

void RideRecorder::Update() {
  if (stopped_) return;
  // The same keys, in the same frame, as the pedals start their stunts on.
  for (RideEventKind k :
       {RideEventKind::BunnyHop, RideEventKind::BackFlip, RideEventKind::TurnLeft180,
        RideEventKind::ShiftRight, RideEventKind::HoldOneSecond, RideEventKind::Manual})
    if (RideCapture::StuntKeyDown(k)) Event(RidePhase::Update, k);
}

void RideRecorder::LateUpdate() {
  if (stopped_) return;
  // The autopilot flips from its own late update, which ran before ours.
  if (autopilot) {
    // One event for each flip, even when several started since the last look.
    for (; flipsSeen_ < autopilot->flipsStarted(); ++flipsSeen_)
      Event(RidePhase::LateUpdate, RideEventKind::BackFlip);
  }
  if (controlHub) next_ = RideCapture::Read(*controlHub);
  ++framesSinceStep_;
}

void RideRecorder::FixedUpdate() {
  if (stopped_ || !bike) return;
  // The inputs do not hold this step yet, so keyframes fall on steps 0, 50, 100 and show the state
  // before the step's input is added.
  auto step = static_cast<uint32_t>(ride_.inputs.size());
  if (step % RideRecording::kKeyframeSteps == 0)
    ride_.keyframes.push_back(RideCapture::Keyframe(*bike, step));
  if (step % RideRecording::kPoseSteps == 0) ride_.poses.push_back(RideCapture::Pose(*bike));
  if (next_.restartBike) Event(RidePhase::Update, RideEventKind::Respawn);
  ride_.inputs.push_back(next_);
  // The bicycle has taken this step's input (a restart clears it): the next
  // step in this frame sees what is left.
  if (controlHub) next_ = RideCapture::Read(*controlHub);
  framesSinceStep_ = 0;
  // A moved reset position means a checkpoint. The input is already added, so one reached in the
  // 500th step of 0.02 s gets step 500 and a split of 10 s.
  if (bike->resetPos != checkpoint_) {
    checkpoint_ = bike->resetPos;
    Event(RidePhase::Update, RideEventKind::Checkpoint);
    ride_.header.splits.push_back(seconds());
  }
}

void RideRecorder::Write() {
  if (writeTo.empty()) return;
  std::string path = writeTo;
  // Cleared before saving, so the call from OnDestroy does not write the ride a second time.
  writeTo.clear();
  // Set here too, since a ride that ends without Finish has no step count yet.
  ride_.header.steps = static_cast<uint32_t>(ride_.inputs.size());
  std::string error;
  if (ride_.Save(path, error))
    Log::Info("replay: ride recorded to " + path);
  else
    Log::Error("replay: cannot write " + path + ": " + error);
}

void RideRecorder::OnDestroy() {
  Write();
}
