/*
 * Update counts down to a strike, then runs phase_ through both flashes and the delayed thunder
 * before drawing the next wait, while SetLit raises and restores the sun.
 */
#include "game/gameplay/ThunderFlashes.h"

#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

using namespace engine;

void ThunderFlashes::OnEnable() {
  // The first strike comes soon, so a storm reads as one at once.
  next_ = Random::Range(1.0f, 3.0f);
  phase_ = -1;
}

void ThunderFlashes::OnDisable() {
  SetLit(false);
}

void ThunderFlashes::SetLit(bool on) {
  if (on == lit_) return;
  if (on) {
    // The light is remembered so that its intensity goes back to the same sun, even if the scene's
    // sun changes mid-flash.
    litSun_ = RenderSettings::sun;
    if (!litSun_) return;
    restoreIntensity_ = litSun_->intensity;
    litSun_->intensity = flashIntensity;
  } else if (litSun_) {
    litSun_->intensity = restoreIntensity_;
  }
  lit_ = on;
}

void ThunderFlashes::Update() {
  const float dt = Time::deltaTime;
  if (phase_ < 0) {
    next_ -= dt;
    if (next_ > 0) return;
    phase_ = 0;
    soundAt_ = Random::Range(0.4f, 1.6f);
    sounded_ = false;
    ++strikes_;
  }
  phase_ += dt;
  // Two short flashes with a breath between.
  SetLit((phase_ < 0.08f) || (phase_ > 0.16f && phase_ < 0.26f));
  if (!sounded_ && phase_ >= soundAt_) {
    sounded_ = true;
    if (thunder) thunder->Play();
  }
  // Flashes end by 0.26 seconds, but the strike lasts until its sound has been due, up to 1.6.
  if (phase_ > 0.3f && sounded_) {
    phase_ = -1;
    next_ = Random::Range(minInterval, maxInterval);
  }
}
