#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A video offer whose benefit is what the scene wires to `onComplete` and
// the message (a mode unlocked by videos). Its dialog shows while a video
// is ready; more than ten polls in a row without one stop the polling.
class SpecialRewardOfferWall : public engine::Behaviour {
 public:
  static constexpr int kGiveUpAfterPolls = 10;

  engine::Ref<engine::GameObject> OfferWallDialog;
  engine::Ref<engine::Button> watchAdButton;
  engine::Ref<engine::GameObject> infoText;
  int SequenceID = 0;
  bool showOneTime = false;
  engine::Ref<engine::GameObject> objectToSendMessage;
  std::string messageMethodName;
  engine::Event<> onComplete;
  int checkCounter = 0;

  void ShowRewardedVideo();
  void CheckRewardedVideo();
  void RewardedVideoCompleted();
  bool polling() const { return polling_; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void StartPolling();
  engine::Routine Poll();
  bool polling_ = false;
  bool started_ = false;
};
