#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/replay/RideRecording.h"

class Bicycle_code;
class ControlHub;
class RideAutopilot;

// Records the ride as the bicycle lives it: the input record each fixed step
// saw, the stunt keys and autopilot flips, respawns and checkpoints, a
// keyframe with a hash every second and poses for a ghost. Added once the
// scene is built, so its steps run after every writer of the input record.
class RideRecorder : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> bike;
  engine::Ref<ControlHub> controlHub;
  engine::Ref<RideAutopilot> autopilot;
  // Where a script asked for this ride to go: written once, at the finish or
  // when the scene ends without one.
  std::string writeTo;

  RideRecording& recording() { return ride_; }
  const RideRecording& recording() const { return ride_; }
  // The ride crossed the finish: its time is the fixed steps so far.
  void Finish();
  // The level's opening instruction was dismissed with Play, which starts
  // the ride's clock: a replay must press it in the same frame.
  void Played();
  bool stopped() const { return stopped_; }
  void Write();
  // Seconds of ride so far, on the fixed steps' clock.
  float seconds() const;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Event(RidePhase phase, RideEventKind kind);

  RideRecording ride_;
  RideInput next_;  // what the next fixed step will see
  uint32_t framesSinceStep_ = 0;
  int flipsSeen_ = 0;
  bool stopped_ = false;
  engine::Vector3 checkpoint_;
};
