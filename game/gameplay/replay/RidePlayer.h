#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/replay/RideRecording.h"

class Bicycle_code;
class ControlHub;

// Rides a recording again: writes each fixed step's input record and starts
// the recorded stunts at the frame they were started, and checks every
// keyframe against the recorded hash. The first difference is kept: after it
// the ride is another ride.
class RidePlayer : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> bike;
  engine::Ref<ControlHub> controlHub;

  void Load(RideRecording ride, float startPhase) {
    ride_ = std::move(ride);
    startPhase_ = startPhase;
  }
  // How far into a fixed step this ride's first frame began.
  float startPhase() const { return startPhase_; }
  const RideRecording& recording() const { return ride_; }

  // Every recorded step has been ridden.
  bool done() const { return step_ >= ride_.inputs.size(); }
  uint32_t step() const { return static_cast<uint32_t>(step_); }
  int keyframesChecked() const { return checked_; }
  // -1 while every keyframe so far matched; else the index of the first that did not.
  int firstMismatch() const { return mismatch_; }
  const std::string& mismatchText() const { return mismatchText_; }
  // Seconds to the finish in this replay; < 0 until it finishes.
  float finishTime() const { return finishTime_; }
  void Finish();
  // What differs between two keyframes, to the last digit of a float.
  static std::string Describe(const RideKeyframe& recorded, const RideKeyframe& replayed);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void RunEvents(RidePhase phase);
  void WriteInput();

  RideRecording ride_;
  std::size_t step_ = 0;
  std::size_t nextEvent_ = 0;
  std::size_t nextKeyframe_ = 0;
  uint32_t framesSinceStep_ = 0;
  int checked_ = 0;
  int mismatch_ = -1;
  std::string mismatchText_;
  float finishTime_ = -1;
  float startPhase_ = 0;
};
