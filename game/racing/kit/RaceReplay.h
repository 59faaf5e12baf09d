#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class RaceCameraManager;
class RaceManager;

// Records where every racer was, ten times a second, while the race runs,
// and plays the race back afterwards with the bicycles moved along their
// recorded paths under the replay camera.
class RaceReplay : public engine::Behaviour {
 public:
  engine::Ref<RaceManager> manager;
  engine::Ref<RaceCameraManager> cameras;
  float sampleSeconds = 0.1f;

  bool recording() const { return recording_; }
  bool playing() const { return playing_; }
  float length() const { return frames_.empty() ? 0 : frames_.back().time; }
  void StopRecording() { recording_ = false; }
  // False when nothing was recorded.
  bool StartReplay();
  void StopReplay();

 protected:
  void FixedUpdate() override;
  void Update() override;

 private:
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  struct Frame {
    float time = 0;
    std::vector<Pose> poses;  // one per racer, in the manager's order
  };
  void Apply(float time);

  std::vector<Frame> frames_;
  bool recording_ = true;
  bool playing_ = false;
  float nextSample_ = 0;
  float playTime_ = 0;
};
