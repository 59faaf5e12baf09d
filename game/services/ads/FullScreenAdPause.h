#pragma once

#include "engine/core/Behaviour.h"

// Holds a ride still while a full-screen ad covers it. The ad takes the keys
// and the pointer, so the player could not ride under it anyway: the game
// time, the ride's clocks and its sounds wait, and the ride goes on as it
// was when the ad closes. Whatever sets the time scale while the ad is up (a
// revive paid by that very video sets it to 1) only decides what the ride
// resumes at.
class FullScreenAdPause : public engine::Behaviour {
 public:
  // A ride's clocks skip their seconds while this is true.
  static bool Holding();

  bool holding() const { return holding_; }
  float resumeTimeScale() const { return resumeScale_; }

 protected:
  void Awake() override;
  void Update() override;
  // Last in the frame, so a time scale set by an ad's reward in this frame
  // never reaches the next frame's physics steps.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Hold();
  void Release();

  bool holding_ = false;
  float resumeScale_ = 1;
  bool listenerWasPaused_ = false;
};
