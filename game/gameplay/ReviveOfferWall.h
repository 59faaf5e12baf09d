#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Tovra_GameController;

// The paid revive after a crash: a rewarded video puts the rider back at the
// last respawn point. Freezes the game while open; its timer bar drains in
// real time and the level fails when it runs out or the offer is closed.
class ReviveOfferWall : public engine::Behaviour {
 public:
  engine::Ref<Tovra_GameController> gameController;
  engine::Ref<engine::Image> timerProgressBar;
  engine::Ref<engine::Text> timerCountDown;
  float lifetimeOfOfferwall = 5;
  engine::Ref<engine::GameObject> OfferWall;
  engine::Ref<engine::Button> ShowAdButton;
  engine::Event<> OnRewardedVideoComplete;
  engine::Ref<engine::AudioSource> btnClick;
  int SequenceID = 0;

  bool ShowOfferWall();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  void RewardedVideoCompleted();
  void CancelOfferWall();
  void StartLifetimer();

 private:
  void Fail();

  engine::TweenHandle timer_;
  bool reviveListenerAdded_ = false;
};
