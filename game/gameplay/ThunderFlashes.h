#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Light.h"
#include "engine/core/Ref.h"

// A thunderstorm while its object is on: now and then the sky lights up in
// a double flash, and the thunder follows a moment later, as from a strike
// some way off.
class ThunderFlashes : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> thunder;
  float minInterval = 5;  // seconds of game time between strikes
  float maxInterval = 12;
  float flashIntensity = 3.5f;  // the sun's intensity at the flash's peak

  // Strikes so far, and whether the sky is lit this frame.
  int strikes() const { return strikes_; }
  bool flashing() const { return lit_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetLit(bool on);
  float next_ = 0;    // seconds until the next strike
  float phase_ = -1;  // seconds into the current strike, -1 between strikes
  float soundAt_ = 0;
  bool sounded_ = false;
  bool lit_ = false;
  float restoreIntensity_ = 1;
  engine::Ref<engine::Light> litSun_;
  int strikes_ = 0;
};
