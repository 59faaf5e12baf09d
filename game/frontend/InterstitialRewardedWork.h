#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// On the level-complete screen: a three-second countdown to a rewarded
// interstitial, whose reward the screen wires to `oncompleteEvent`; a plain
// interstitial when none can be offered or the player skips it. Runs each
// time its object is enabled.
class InterstitialRewardedWork : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> interstitailScreen;
  engine::Ref<engine::GameObject> rewardInterstitialCountDownPanel;
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::GameObject> rewardedPanel;
  bool isShowAdaptive = true;
  engine::Event<> oncompleteEvent;
  float countDownTimerDelay = 1;
  engine::Ref<engine::Text> rewardText;
  int currentRewardAmount = 0;
  int finalRewardAmount = 0;

  void onSkipButtonClick();
  void onRewardGrantedPanelOkClcik();
  void OnEnableCongratzPanel();
  void OnDisableCongratzPanel();
  void onRewaredInterstitialComplete();
  void onSkipRewardedAd();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Offer();
  engine::Routine CountDown();
  engine::Routine PlainInterstitialSoon();
};
