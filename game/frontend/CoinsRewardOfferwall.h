#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Watch a video, get coins: the menus' coin offer. Its button is usable
// only while a rewarded video is ready; after more than ten polls without
// one (counted over the whole scene) it gives up until the scene opens again.
class CoinsRewardOfferwall : public engine::Behaviour {
 public:
  static constexpr int kDefaultCoins = 1000;
  static constexpr int kGiveUpAfterPolls = 10;
  static constexpr float kMessageSeconds = 2;

  engine::Ref<engine::GameObject> RewardDialog;
  engine::Ref<engine::Button> watchAdButton;
  // Its child text shows the reward message.
  engine::Ref<engine::GameObject> infoText;
  int SequenceID = 0;
  bool showOneTime = false;
  int coinsToGive = kDefaultCoins;
  // Told (messageMethodName) once the player has seen the reward: the coin
  // display to refresh.
  engine::Ref<engine::GameObject> objectToSendMessage;
  std::string messageMethodName;
  int videoCount = 0;

  void ShowRewardedVideo();
  void onRewardedPanelOk();
  void CheckRewardedVideo();
  void RewardedVideoCompleted();
  bool polling() const { return polling_; }

  static std::string RewardMessage(int coins);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine Poll();
  void StopPolling();
  bool polling_ = false;
  bool started_ = false;
};
