#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/state/GameEnums.h"

enum class BlinkType { onlyOnce = 0, inLoop = 1 };

struct SplashProperties {
  engine::Ref<engine::Image> splashImage;
  engine::Ref<engine::Image> fillBar;
  bool canBlink = false;
  BlinkType blinkType = BlinkType::onlyOnce;
  float blinkSpeed = 0;
  float blinkDuration = 0;
  float waitTime = 0;
  Scenes nextScene = Scenes::MyMainMenu;
  bool playBgMusic = false;
  engine::Ref<engine::AudioSource> bgMusic;
  bool sameBGMInNextScene = false;
};

// The boot screen: settles how the whole run plays, loads the saved record,
// blinks its picture and moves on to the next scene behind a loading bar.
class Tovra_SplashScreen : public engine::Behaviour {
 public:
  // The loop blinks at most this many times before it leaves the picture be.
  static constexpr int kMaxLoopBlinks = 100;

  SplashProperties splashProps;

  // Marks the run as initialised and loads the saved record.
  void InitializeGame();

  float splashDelay() const { return splashDelay_; }
  float fadePeriod() const { return fadePeriod_; }
  float currentAlpha() const { return maxAlpha_; }
  // Fades started so far (out and in each count).
  int fadesStarted() const { return fadesStarted_; }

 protected:
  void Start() override;

 private:
  engine::Routine BlinkManager();
  engine::Routine Fade();
  engine::Routine LoadNextScene();
  void StartFade();

  float maxAlpha_ = 1;
  float alphaDifference_ = 0.015f;
  float splashDelay_ = 0;
  float fadePeriod_ = 0;
  int maxValue_ = 76;
  int fadesStarted_ = 0;
};
