/*
 * Start sets the global playback settings, derives the blink timing, loads the record if needed
 * and then runs two routines side by side. BlinkManager starts fades and steers them through the
 * sign of alphaDifference_ and the value of maxAlpha_, which Fade moves step by step.
 * LoadNextScene does not wait for the blinking: waitTime alone decides when the load begins.
 */
#include "game/boot/Tovra_SplashScreen.h"

#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "game/boot/SceneLoading.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"
#include "game/state/Tovra_SaveLoad.h"

void Tovra_SplashScreen::Start() {
  engine::Time::timeScale = 1;
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  engine::AudioListener::pause = false;
  engine::Screen::orientation = engine::ScreenOrientation::LandscapeLeft;
  engine::Application::targetFrameRate = 60;

  SplashProperties& p = splashProps;
  if (p.playBgMusic && p.bgMusic) {
    p.bgMusic->Play();
    if (p.sameBGMInNextScene) BgSoundController::KeepAcrossScenes(p.bgMusic.get());
  }

  float s = p.blinkSpeed / 223.0f;
  // A blinkSpeed of 2.23 gives s = 0.01, a step delay of 0.045 - 0.01 = 0.035 s and a period of
  // 0.035 * (76 + 10) = 3.01 s. The 76 steps span 75 delays, 2.625 s, so a fade is over before its
  // period ends.
  splashDelay_ = alphaDifference_ * 3 - s;
  fadePeriod_ = splashDelay_ * (static_cast<float>(maxValue_) + s * 1000.0f);

  // The record is loaded here, before any screen reads it.
  if (!GameManager::Instance().Initialized) InitializeGame();

  if (p.canBlink) {
    if (p.splashImage)
      StartRoutine(BlinkManager(), "BlinkManager");
    else
      engine::Log::Info("No splash image reference is assigned to blink");
  }
  StartRoutine(LoadNextScene(), "LoadNextScene");
}

void Tovra_SplashScreen::InitializeGame() {
  // Start tests this flag, so a later splash in the same run does not load the record again.
  GameManager::Instance().Initialized = true;
  Tovra_SaveLoad::LoadProgress();
}

void Tovra_SplashScreen::StartFade() {
  ++fadesStarted_;
  StartRoutine(Fade(), "Fade");
}

engine::Routine Tovra_SplashScreen::Fade() {
  // Steps are timed from the fade's start and caught up when a frame spans
  // several: frame-rounded waits would stretch a fade past its period, and
  // the next fade would start while this one still moves the alpha.
  engine::Engine& e = engine::Engine::Current();
  const double start = e.gameTime();
  const double delay = splashDelay_;
  int step = 0;
  while (step < maxValue_) {
    // With a delay of 0.035 s and 0.1 s gone, steps 0, 1 and 2 are all applied in this pass, and
    // the next is due at 0.105 s. The small slack matches the one in the wait below, so waking up
    // always finds a step due.
    while (step < maxValue_ && e.gameTime() + 1e-9 >= start + delay * step) {
      maxAlpha_ -= alphaDifference_;
      ++step;
    }
    if (splashProps.splashImage) splashProps.splashImage->color = engine::Color(1, 1, 1, maxAlpha_);
    if (step >= maxValue_) break;
    const double due = start + delay * step;
    co_await engine::Until([due] { return engine::Engine::Current().gameTime() + 1e-9 >= due; });
  }
}

engine::Routine Tovra_SplashScreen::BlinkManager() {
  switch (splashProps.blinkType) {
    case BlinkType::onlyOnce:
      StartFade();
      co_await engine::Seconds(fadePeriod_);
      // The flipped sign makes the second fade add alpha where the first took it away.
      alphaDifference_ = -alphaDifference_;
      StartFade();
      break;
    case BlinkType::inLoop:
      for (int i = 0; i < kMaxLoopBlinks; ++i) {
        StartFade();
        co_await engine::Seconds(fadePeriod_);
        // A fade moves the alpha by 76 * 0.015 = 1.14, from 1 to -0.14, so it is put back to an
        // exact end before each new fade and the overshoot does not build up over the loop.
        maxAlpha_ = 0;
        alphaDifference_ = -alphaDifference_;
        StartFade();
        co_await engine::Seconds(fadePeriod_);
        maxAlpha_ = 1;
        alphaDifference_ = -alphaDifference_;
      }
      break;
  }
}

engine::Routine Tovra_SplashScreen::LoadNextScene() {
  co_await engine::Seconds(splashProps.waitTime);
  Tovra_AdsManager::HideBanner();
  std::string name(EnumName(splashProps.nextScene));
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(name);
  if (!load) co_return;  // the engine has named the missing scene
  co_await SceneLoading::ShowLoad(std::move(load), {}, splashProps.fillBar, true);
}
