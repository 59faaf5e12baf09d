#include "game/services/ads/FullScreenAdPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "game/services/ads/Tovra_AdsManager.h"

using engine::AudioListener;
using engine::Time;

bool FullScreenAdPause::Holding() {
  if (!engine::Engine::HasCurrent()) return false;
  const FullScreenAdPause* pause = engine::Registry::Get<FullScreenAdPause>();
  return pause && pause->holding_;
}

void FullScreenAdPause::Awake() {
  engine::Registry::Set<FullScreenAdPause>(this);
}

void FullScreenAdPause::Update() {
  // The clocks tick in Update: they must see an ad that opened in the frame.
  if (!holding_ && Tovra_AdsManager::IsFullScreenAdShowing()) Hold();
}

void FullScreenAdPause::LateUpdate() {
  const bool showing = Tovra_AdsManager::IsFullScreenAdShowing();
  if (showing && !holding_) return Hold();
  if (!showing) {
    if (holding_) Release();
    return;
  }
  // Someone wrote over the hold: that is what the ride resumes at.
  if (Time::timeScale != 0) {
    resumeScale_ = Time::timeScale;
    Time::timeScale = 0;
  }
  if (!AudioListener::pause) {
    listenerWasPaused_ = false;
    AudioListener::pause = true;
  }
}

void FullScreenAdPause::Hold() {
  holding_ = true;
  resumeScale_ = Time::timeScale;
  listenerWasPaused_ = AudioListener::pause;
  Time::timeScale = 0;
  AudioListener::pause = true;
}

void FullScreenAdPause::Release() {
  holding_ = false;
  Time::timeScale = resumeScale_;
  AudioListener::pause = listenerWasPaused_;
}

void FullScreenAdPause::OnDestroy() {
  // A scene left under an ad leaves nothing frozen for the next one.
  if (holding_) Release();
  engine::Registry::Clear<FullScreenAdPause>(this);
}
